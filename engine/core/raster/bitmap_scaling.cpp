// Only the pixels that touch a black run of their two source rows are interpolated; the rest are white.
#include "engine/core/raster/bitmap_scaling.h"

#include "engine/core/raster/packing.h"
#include "engine/core/raster/sampling.h"

namespace talmir {
namespace {

void interpolate(BitmapInterpolation rule, ConstBitmap src, Bitmap dst)
{
    const SampleAxis rows(rule.fraction_bits, src.height, dst.height);
    const SampleAxis columns(rule.fraction_bits, src.width, dst.width);
    Buffer<uint8_t> top(src.width), bottom(src.width), white(dst.width);
    std::vector<uint8_t> either(src.row_bytes());
    RunScanner scanner(src.width);

    for (int y = 0; y < dst.height; ++y) {
        const Sample row = rows[y];
        expand_bits(src.row(row.first), src.width, 0, 1, top.data());
        expand_bits(src.row(row.second), src.width, 0, 1, bottom.data());
        // A black pixel in either row can darken the result, so the runs are sought in the OR of
        // both.
        std::copy_n(src.row(row.first), either.size(), either.data());
        or_span(either.data(), 0, src.row(row.second), 0, src.width);

        std::ranges::fill(white, 1);
        for (const Span run : scanner.scan(either.data(), 0, src.width)) {
            const Span near = columns.touching(run);
            for (int x = near.x0; x < near.x1; ++x) {
                const Sample& at = columns[x];
                // Blends along each source row first, then between the two rows. The sources are 1
                // for white, so the sum is the weight of the white ones.
                white[x] = row.mix(at.mix(top[at.first], top[at.second]),
                                   at.mix(bottom[at.first], bottom[at.second])) >= rule.white_from;
            }
        }
        pack_below(white.data(), dst.width, 1, dst.row(y));
    }
}

}  // namespace

int scale_bitmap(BitmapInterpolation rule, ConstBitmap src, Bitmap dst)
{
    // Keeps a size times 2^fraction_bits below 2^31; with 11 bits the limit is 1048576.
    const int size_limit = 1 << (31 - rule.fraction_bits);
    if (!dst.empty() && (src.empty() || std::max(src.height, src.width) >= size_limit)) return -1;
    // Clears the padding too. As this comes before `src` is read, the two must not share memory.
    if (dst.height > 0) std::fill_n(dst.data, dst.size_bytes(), 0);
    if (dst.empty()) return 0;

    if (src.bounds() == dst.bounds()) {
        for (int y = 0; y < dst.height; ++y) copy_span(dst.row(y), 0, src.row(y), 0, dst.width);
    } else {
        interpolate(rule, src, dst);
    }
    return 0;
}

int scale_bitmap_bilinear(ConstBitmap src, Bitmap dst)
{
    constexpr int fraction_bits = 11;
    // White sources count as grey 255, so white needs a weight of at least 128 * 2^22 / 255,
    // rounded up to 2105377. An even split weighs 2097152, which is grey 127.5, and comes out
    // black.
    constexpr int middle_grey = 128 << 2 * fraction_bits;
    return scale_bitmap({fraction_bits, (middle_grey + UINT8_MAX - 1) / UINT8_MAX}, src, dst);
}

}  // namespace talmir

#include "engine/core/raster/bitmap_scaling.h"

#include "engine/core/raster/packing.h"
#include "engine/core/raster/plane.h"

namespace talmir {
namespace {

constexpr int fraction_bits = 11;
constexpr int one = 1 << fraction_bits;
constexpr int size_limit = 1 << 20;
constexpr int middle_grey = 128;

/// The two source pixels around a position, and how far it lies towards the second.
struct Sample {
    Sample(int index, int src_size, int dst_size)
    {
        const int position = index * (src_size * one / dst_size);
        first = position >> fraction_bits;
        second = std::min(first + 1, src_size - 1);
        fraction = position % one;
    }

    int mix(int a, int b) const { return a * one + (b - a) * fraction; }

    int first, second, fraction;
};

}  // namespace

int scale_bitmap_bilinear(ConstBitmap src, Bitmap dst)
{
    if (!dst.empty() && (src.empty() || std::max(src.height, src.width) >= size_limit)) return -1;
    fill_rows(with_padding(dst), 0);
    if (dst.empty()) return 0;

    std::vector<Sample> columns;
    for (int x = 0; x < dst.width; ++x) columns.emplace_back(x, src.width, dst.width);
    Buffer<uint8_t> top(src.width), bottom(src.width), grey(dst.width);

    for (int y = 0; y < dst.height; ++y) {
        const Sample rows(y, src.height, dst.height);
        expand_bits(src.row(rows.first), src.width, 0, UINT8_MAX, top.data());
        expand_bits(src.row(rows.second), src.width, 0, UINT8_MAX, bottom.data());
        std::ranges::transform(columns, grey.begin(), [&](const Sample& at) {
            return rows.mix(at.mix(top[at.first], top[at.second]),
                            at.mix(bottom[at.first], bottom[at.second])) >>
                   2 * fraction_bits;
        });
        pack_below(grey.data(), dst.width, middle_grey, dst.row(y));
    }
    return 0;
}

}  // namespace talmir

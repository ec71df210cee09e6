// Rotates pixels of whole bytes. The stretch of each row that maps inside the source is solved for, so no
// pixel is tested. Rows are taken in bands and the bands in short runs, whose source then stays in the cache.
// A run first fetches the two pairs of pixels around each place, and then blends them all in vectors, two
// channels to a 32-bit word.
#include "engine/geometry/warp/rotation_map.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/geometry/warp/rotate_bytes_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {
namespace {

constexpr int band_rows = 32;
constexpr int run_length = 128;

/// Columns x0 .. x1 - 1.
struct Stretch {
    int x0, x1;
};

/// The part of `stretch` where 0 <= start + step * x < limit.
Stretch narrowed(Stretch stretch, int64_t start, int step, int64_t limit)
{
    if (step < 0) return narrowed(stretch, limit - 1 - start, -step, limit);
    const auto first_at = [&](int64_t level) {
        const int64_t x = level <= start ? 0 : step == 0 ? stretch.x1 : (level - start + step - 1) / step;
        return static_cast<int>(std::clamp<int64_t>(x, stretch.x0, stretch.x1));
    };
    return {first_at(0), first_at(std::max<int64_t>(limit, 0))};
}

Stretch stretch_inside(const RotationMap& map, int y, int width)
{
    const Place start = map.at(0, y);
    const Stretch across = narrowed({0, width}, start.x, map.cosine, int64_t{map.inside.x1} << place_bits);
    return narrowed(across, start.y, -map.sine, int64_t{map.inside.y1} << place_bits);
}

template <int Size>
void fill_pixels(uint8_t* to, int count, const uint8_t* pixel)
{
    uint8_t value[Size];
    std::memcpy(value, pixel, Size);
    for (ptrdiff_t x = 0; x < count; ++x) {
        for (int c = 0; c < Size; ++c) to[x * Size + c] = value[c];
    }
}

/// Two neighbouring pixels are fetched with one load. Of three-byte pixels that takes two bytes too many:
/// those after the upper pair and those before the lower one, which are sure to be in the page.
template <int Size>
struct Pair {
    using Bits = std::conditional_t<Size == 1, uint16_t, uint64_t>;
    static constexpr int spare = sizeof(Bits) - 2 * Size;

    /// The pixel whose first byte is byte `first` of `bits`, and whatever follows it.
    static uint32_t pixel(Bits bits, int first) { return static_cast<uint32_t>(bits >> 8 * first); }
};

/// Blends bytes 0 and 2 of four pixels into bytes 1 and 3; the other two hold fractions.
template <int Size>
HWY_INLINE uint32_t blend(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t fx, uint32_t fy)
{
    constexpr uint32_t mask = Size == 1 ? 0xFF : 0x00FF00FF, halves = 0x00800080;
    const uint32_t upper = (a & mask) * (phases - fx) + (b & mask) * fx;
    const uint32_t lower = (c & mask) * (phases - fx) + (d & mask) * fx;
    return upper * (phases - fy) + lower * fy + halves;
}

template <int Size>
void rotate_run(const RotationMap& map, Place start, int count, ConstGrey src, uint8_t* to)
{
    using P = Pair<Size>;
    const int sine = map.sine, cosine = map.cosine;
    const int x0 = start.x & ((1 << place_bits) - 1), y0 = start.y & ((1 << place_bits) - 1);
    const uint8_t* first = src.row(static_cast<int>(start.y >> place_bits)) + (start.x >> place_bits) * Size;

    HWY_ALIGN ptrdiff_t offsets[run_length];
    for (int i = 0; i < run_length; ++i) {
        offsets[i] = ((y0 - sine * i) >> place_bits) * src.stride + ((x0 + cosine * i) >> place_bits) * Size;
    }

    HWY_ALIGN typename P::Bits upper[run_length], lower[run_length];
    for (int i = 0; i < count; ++i) {
        std::memcpy(&upper[i], first + offsets[i], sizeof upper[i]);
        std::memcpy(&lower[i], first + offsets[i] + src.stride - P::spare, sizeof lower[i]);
    }

    HWY_ALIGN uint32_t pixels[run_length];
    for (int i = 0; i < count; ++i) {
        const uint32_t fx = (x0 + cosine * i) >> phase_shift & (phases - 1);
        const uint32_t fy = (y0 - sine * i) >> phase_shift & (phases - 1);
        const uint32_t a = P::pixel(upper[i], 0), b = P::pixel(upper[i], Size);
        const uint32_t c = P::pixel(lower[i], P::spare), d = P::pixel(lower[i], P::spare + Size);
        pixels[i] = (blend<Size>(a, b, c, d, fx, fy) >> 8 & 0x00FF00FF) |
                    (blend<Size>(a >> 8, b >> 8, c >> 8, d >> 8, fx, fy) & 0xFF00FF00);
    }

    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < Size; ++c) to[i * Size + c] = static_cast<uint8_t>(pixels[i] >> 8 * c);
    }
}

template <int Size>
void rotate_band(const RotationMap& map, const uint8_t* background, ConstGrey src, Grey dst, int y0, int rows)
{
    const int width = dst.width / Size;
    Stretch todo[band_rows];
    int left = width, right = 0;
    for (int i = 0; i < rows; ++i) {
        const Stretch inside = todo[i] = stretch_inside(map, y0 + i, width);
        fill_pixels<Size>(dst.row(y0 + i), inside.x0, background);
        fill_pixels<Size>(dst.row(y0 + i) + inside.x1 * Size, width - inside.x1, background);
        left = std::min(left, inside.x0), right = std::max(right, inside.x1);
    }
    for (int64_t front = left; front < right; front += run_length) {
        for (int i = 0; i < rows; ++i) {
            const int x = todo[i].x0, count = std::min(run_length, todo[i].x1 - x);
            if (count == 0 || x >= front + run_length) continue;
            rotate_run<Size>(map, map.at(x, y0 + i), count, src, dst.row(y0 + i) + x * Size);
            todo[i].x0 += count;
        }
    }
}

void rotate_bytes(const RotationMap& map, int pixel_size, const uint8_t* background, ConstGrey src, Grey dst)
{
    const auto rotate = pixel_size == 1 ? rotate_band<1> : pixel_size == 3 ? rotate_band<3> : rotate_band<4>;
    for (int y = 0, rows; y < dst.height; y += rows) {
        rows = std::min(band_rows, dst.height - y);
        rotate(map, background, src, dst, y, rows);
    }
}

}  // namespace
}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(rotate_bytes);

void resample_rotated(const RotationMap& map, int pixel_size, const uint8_t* background, ConstGrey src,
                      Grey dst)
{
    HWY_DYNAMIC_DISPATCH(rotate_bytes)(map, pixel_size, background, src, dst);
}

}  // namespace talmir
#endif

// Rotates a bitmap in tiles of 16 x 16 pixels. At any angle the source of a tile lies in a window of 24 x 24
// pixels, which is read as a word for each row. A white window costs no more than that. Otherwise each
// lane takes one pixel of a tile's row, looks up its two source rows and shifts its two columns to the top.
#include "engine/core/raster/bits.h"
#include "engine/geometry/warp/rotation_map.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/geometry/warp/rotate_bits_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;

constexpr int tile_size = 16;
constexpr int window_size = 24;

using Ints = hn::CappedTag<int32_t, tile_size>;
using Words = hn::RebindToUnsigned<Ints>;

/// The source of one tile. Coordinates count from the window's top left pixel.
struct Window {
    int x, y;     ///< The place of the tile's top left pixel.
    Rect inside;  ///< As in the map.
    uint32_t rows[window_size + tile_size] = {};
};

/// Fills in the window of the tile whose top left pixel lies at `place`. False when the tile is white.
HWY_INLINE bool read_window(const RotationMap& map, ConstBitmap src, Place place, Window& window)
{
    const auto lowest = [](int64_t start, int across, int down) {
        return (start + (tile_size - 1) * (std::min(across, 0) + std::min(down, 0))) >> place_bits;
    };
    const auto clipped = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, window_size)); };
    const int64_t left = lowest(place.x, map.cosine, map.sine), top = lowest(place.y, -map.sine, map.cosine);
    window.inside = {clipped(-left), clipped(map.inside.x1 - left), clipped(-top),
                     clipped(map.inside.y1 - top)};
    if (window.inside.empty()) return false;

    window.x = static_cast<int>(place.x - (left << place_bits));
    window.y = static_cast<int>(place.y - (top << place_bits));
    Word ink = 0;
    for (int i = window.inside.y0, end = clipped(src.height - top); i < end; ++i) {
        const Word pixels =
            read_pixels(src.row(static_cast<int>(top + i)), src.width, static_cast<int>(left));
        window.rows[i] = static_cast<uint32_t>(pixels >> 32);
        ink |= pixels;
    }
    return ink & first_pixels(window_size);
}

HWY_INLINE hn::Vec<Ints> phase_of(hn::Vec<Ints> place)
{
    return hn::ShiftRight<phase_shift>(place) & hn::Set(Ints(), phases - 1);
}

/// The weight of the black ones among the two pixels of `rows[row]` at the place `x`.
HWY_INLINE hn::Vec<Ints> ink_of_pair(const uint32_t* rows, hn::Vec<Ints> row, hn::Vec<Ints> x)
{
    const Ints d;
    const Words du;
    const auto words = hn::TableLookupLanes(hn::LoadU(du, rows), hn::IndicesFromVec(du, row));
    const auto pair = hn::BitCast(d, words << hn::BitCast(du, hn::ShiftRight<place_bits>(x)));
    return (hn::BroadcastSignBit(pair) & (hn::Set(d, phases) - phase_of(x))) +
           (hn::BroadcastSignBit(hn::ShiftLeft<1>(pair)) & phase_of(x));
}

HWY_INLINE hn::Mask<Ints> within(hn::Vec<Ints> place, int low, int high)
{
    const Ints d;
    return hn::AndNot(place < hn::Set(d, low << place_bits), place < hn::Set(d, high << place_bits));
}

/// Row `row` of a tile, the leftmost pixel in the highest bit. So the lanes run from right to left.
HWY_INLINE unsigned tile_row(const Window& window, int sine, int cosine, int row)
{
    const Ints d;
    const int lanes = hn::Lanes(d);
    unsigned pixels = 0;
    for (int bit = 0; bit < tile_size; bit += lanes) {
        const int column = tile_size - 1 - bit;
        const int first_y = window.y - sine * column + cosine * row;
        const auto x =
            hn::Set(d, window.x + cosine * column + sine * row) - hn::Iota(d, 0) * hn::Set(d, cosine);
        const auto y = hn::Set(d, first_y) + hn::Iota(d, 0) * hn::Set(d, sine);

        // A step of one pixel crosses at most one source row, so one vector holds the rows of all lanes.
        const int top = (first_y + (lanes - 1) * std::min(sine, 0)) >> place_bits;
        const auto rows = hn::ShiftRight<place_bits>(y) - hn::Set(d, top);
        const auto upper = ink_of_pair(window.rows + top, rows, x);
        const auto lower = ink_of_pair(window.rows + top + 1, rows, x);
        const auto ink = hn::ShiftLeft<phase_bits>(upper) + (lower - upper) * phase_of(y);

        const Rect& inside = window.inside;
        const auto shown = hn::And(within(x, inside.x0, inside.x1), within(y, inside.y0, inside.y1));
        uint8_t black[8] = {};
        hn::StoreMaskBits(d, hn::And(shown, ink > hn::Set(d, phases * phases / 2)), black);
        pixels |= (black[0] | black[1] << 8) << bit;
    }
    return pixels;
}

void rotate_bits(const RotationMap& map, ConstBitmap src, Bitmap dst)
{
    const int sine = map.sine, cosine = map.cosine;
    Window window;
    for (int y = 0, height; y < dst.height; y += height) {
        height = std::min(tile_size, dst.height - y);
        std::fill_n(dst.row(y), height * dst.stride, 0);
        for (int x = 0, width; x < dst.width; x += width) {
            width = std::min(tile_size, dst.width - x);
            if (!read_window(map, src, map.at(x, y), window)) continue;
            for (int row = 0; row < height; ++row) {
                const unsigned pixels = tile_row(window, sine, cosine, row) & ~(0xFFFFu >> width);
                uint8_t* bytes = dst.row(y + row) + x / 8;
                bytes[0] = static_cast<uint8_t>(pixels >> 8), bytes[1] = static_cast<uint8_t>(pixels);
            }
        }
    }
}

}  // namespace
}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(rotate_bits);

void resample_rotated(const RotationMap& map, ConstBitmap src, Bitmap dst)
{
    HWY_DYNAMIC_DISPATCH(rotate_bits)(map, src, dst);
}

}  // namespace talmir
#endif

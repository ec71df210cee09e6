// A block of 32 x 32 bits is transposed by exchanging its two off-diagonal quarters, then those of each
// quarter, and so on: five rounds of masks and shifts. A tile holds the blocks of one cache line side by
// side, so the compiler gives each block a vector lane.
#include "engine/geometry/turn/transpose_bits.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/geometry/turn/transpose_bits_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

constexpr int block_size = 32;
constexpr int tile_blocks = 16;
constexpr int tile_width = tile_blocks * block_size;

using Tile = uint32_t[block_size][tile_blocks];

/// The bit of a little-endian word that holds `pixel`. Rows take the same places, so no byte is swapped.
constexpr int place_of(int pixel)
{
    return pixel ^ 7;
}

template <int Size, uint32_t LowHalves>
HWY_INLINE void exchange_quarters(Tile& tile)
{
    for (int first = 0; first < block_size; first += 2 * Size) {
        for (int i = first; i < first + Size; ++i) {
#pragma GCC unroll 1  // Unrolled, it is no longer vectorised.
            for (int block = 0; block < tile_blocks; ++block) {
                const uint32_t differing = (tile[i][block] >> Size ^ tile[i + Size][block]) & LowHalves;
                tile[i][block] ^= differing << Size;
                tile[i + Size][block] ^= differing;
            }
        }
    }
}

HWY_INLINE void transpose_bits_32x32(Tile& tile)
{
    exchange_quarters<16, 0x0000FFFF>(tile);
    exchange_quarters<8, 0x00FF00FF>(tile);
    exchange_quarters<4, 0x0F0F0F0F>(tile);
    exchange_quarters<2, 0x33333333>(tile);
    exchange_quarters<1, 0x55555555>(tile);
}

HWY_INLINE void transpose_tile(ConstBitmap src, Bitmap dst)
{
    alignas(64) Tile tile;
    if (src.height == block_size && src.width == tile_width) {
        for (int y = 0; y < block_size; ++y) std::memcpy(tile[place_of(y)], src.row(y), sizeof tile[0]);
    } else {
        std::memset(tile, 0, sizeof tile);
        for (int y = 0; y < src.height; ++y) std::memcpy(tile[place_of(y)], src.row(y), src.row_bytes());
    }
    transpose_bits_32x32(tile);
    for (int block = 0; block * block_size < src.width; ++block) {
        const Bitmap rows = dst.rows(block * block_size, std::min((block + 1) * block_size, src.width));
        for (int y = 0; y < rows.height; ++y) std::memcpy(rows.row(y), &tile[place_of(y)][block], 4);
    }
}

void transpose_bitmap(ConstBitmap src, Bitmap dst)
{
    for (int x0 = 0, x1; x0 < src.width; x0 = x1) {
        x1 = x0 + std::min(tile_width, src.width - x0);
        for (int y0 = 0, y1; y0 < src.height; y0 = y1) {
            y1 = y0 + std::min(block_size, src.height - y0);
            transpose_tile(src.part({x0, x1, y0, y1}), dst.part({y0, y1, x0, x1}));
        }
    }
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(transpose_bitmap);

void transpose_bitmap(ConstBitmap src, Bitmap dst)
{
    HWY_DYNAMIC_DISPATCH(transpose_bitmap)(src, dst);
}

}  // namespace talmir
#endif

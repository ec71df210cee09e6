// A quarter turn is a transposition with one of the two pages upside down. It goes tile by tile, so that
// the cache lines of a tile's source rows serve all its destination rows.
#include "engine/geometry/turn/turn.h"

namespace talmir {
namespace {

constexpr int tile_rows = 64;

/// A pixel size that the compiler knows, so that a pixel is copied by a move or two.
template <int Size>
using Fixed = std::integral_constant<int, Size>;

/// Lines up `count` pixels that lie `step` bytes apart. With `may_read_on`, a byte follows each of them.
template <class Size>
void gather(Size size, const uint8_t* from, ptrdiff_t step, int count, bool may_read_on, uint8_t* to)
{
    if (size == 3 && may_read_on) {
#pragma GCC unroll 8
        for (; count > 1; --count, from += step, to += size) std::memcpy(to, from, 4);
    }
#pragma GCC unroll 4
    for (int i = 0; i < count; ++i) std::memcpy(to + ptrdiff_t{i} * size, from + i * step, size);
}

template <class Size>
void transpose(Size size, ConstGrey src, Grey dst)
{
    for (int y = 0, rows; y < src.height; y += rows) {
        rows = std::min(tile_rows, src.height - y);
        for (int x = 0; x < dst.height; ++x) {
            gather(size, src.row(y) + x * size, src.stride, rows, x + 1 < dst.height, dst.row(x) + y * size);
        }
    }
}

template <class Size>
void mirror(Size size, ConstGrey src, Grey dst)
{
    const int width = src.width / size;
    for (int y = 0; y < src.height; ++y) {
        const uint8_t* last = src.row(y) + src.width - size;
        std::memcpy(dst.row(y), last, size);
        if (width > 1) gather(size, last - size, -size, width - 1, true, dst.row(y) + size);
    }
}

template <class Size>
void turn_pixels(Turn turn, Size size, ConstGrey src, Grey dst)
{
    switch (turn) {
        case Turn::counter_clockwise:
            return transpose(size, src, upside_down(dst));
        case Turn::half:
            return mirror(size, upside_down(src), dst);
        case Turn::clockwise:
            return transpose(size, upside_down(src), dst);
    }
}

}  // namespace

void rotate_bytes_orthogonal(Turn turn, int pixel_size, ConstGrey src, Grey dst)
{
    if (src.empty()) return;
    switch (pixel_size) {
        case 1:
            return turn_pixels(turn, Fixed<1>(), src, dst);
        case 2:
            return turn_pixels(turn, Fixed<2>(), src, dst);
        case 3:
            return turn_pixels(turn, Fixed<3>(), src, dst);
        case 4:
            return turn_pixels(turn, Fixed<4>(), src, dst);
        default:
            return turn_pixels(turn, pixel_size, src, dst);
    }
}

}  // namespace talmir

// Small images for tests. Each lies in a heap block of exactly its size, so that the address sanitizer
// sees any access beyond it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/raster/bits.h"
#include "engine/core/raster/plane.h"
#include "tests/support/random.h"

namespace talmir::test {

/// Rows of "#" for black and "." for white.
using Drawing = std::vector<std::string>;

/// The rows are whole 32-bit words, with white padding.
BitPlane bitmap_from(const Drawing& drawing);
Drawing drawing_of(ConstBitmap bitmap);

/// False outside the bitmap.
inline bool black_at(ConstBitmap bitmap, int x, int y)
{
    return bitmap.bounds().contains(x, y) && is_black(bitmap.row(y), x);
}

inline void set_pixel(Bitmap bitmap, int x, int y, bool black)
{
    black ? set_black(bitmap.row(y), x) : set_white(bitmap.row(y), x);
}

void paint_rect(Bitmap bitmap, Rect rect, Colour colour = Colour::black);

/// Random bytes, padding included. Without a `stride`, rows get 0 to 5 bytes of padding.
template <int Bits>
Plane<Bits> random_plane(Random& random, int height, int width, ptrdiff_t stride = -1)
{
    Plane<Bits> plane(height, width, stride >= 0 ? stride : bytes_for(width, Bits) + random.between(0, 5));
    std::generate_n(plane.data, plane.size_bytes(), [&] { return random.byte(); });
    return plane;
}

/// Pixels are black by `percent` chance; the padding is random.
BitPlane random_bitmap(Random& random, int height, int width, int percent, ptrdiff_t stride = -1);

/// Overlapping black and white rectangles and some noise, so that there are long runs and large
/// components too; the padding is random.
BitPlane random_shapes(Random& random, int height, int width, ptrdiff_t stride = -1);

/// A rectangle inside `bounds`, possibly an empty one.
Rect random_rect(Random& random, Rect bounds);

template <int Bits>
Plane<Bits> copy(const Plane<Bits>& plane)
{
    return Plane<Bits>::copy_of(plane);
}

// These name the first pixel that differs. Pass `with_padding` views to compare a bitmap's padding too.
testing::AssertionResult same_pixels(ConstBitmap actual, ConstBitmap expected);
testing::AssertionResult same_pixels(ConstGrey actual, ConstGrey expected);
testing::AssertionResult same_pixels(ConstRgb actual, ConstRgb expected);

}  // namespace talmir::test

namespace talmir {

void PrintTo(const Rect& rect, std::ostream* out);

}  // namespace talmir

#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// The arithmetic of a 1-bit resize.
struct BitmapInterpolation {
    int fraction_bits;  ///< Of a position; the four weights of a pixel sum to 4^fraction_bits.
    int white_from;     ///< A pixel is white when its white sources weigh at least this; above 0.
};

/// Resizes a 1-bit image by bilinear interpolation from the top-left corner on. The padding of `dst` becomes
/// white. Returns -1, with nothing written, when there is something to draw and a size of `src` is below 1
/// or is 2^(31 - fraction_bits) or more.
int scale_bitmap(BitmapInterpolation rule, ConstBitmap src, Bitmap dst);

/// The resize with 11 fraction bits that reads `src` as grey and makes black what comes out below 128.
int scale_bitmap_bilinear(ConstBitmap src, Bitmap dst);

}  // namespace talmir

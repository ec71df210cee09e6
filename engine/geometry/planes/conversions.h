// Colour and 1-bit images to planes of bytes, and back. The images of one call have the same size.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

void rgb_to_ycbcr_planes(ConstRgb rgb, Grey y, Grey cr, Grey cb);
/// Recovers green by `Green::from_luma`.
void ycbcr_planes_to_rgb(ConstGrey y, ConstGrey cr, ConstGrey cb, Rgb rgb);

/// Replaces the R, G, B of every pixel by its Y, Cr, Cb.
void rgb_to_ycbcr_inplace(Rgb image);
/// Recovers green by `Green::from_chroma`.
void ycbcr_to_rgb_inplace(Rgb image);

/// Black becomes 0 and white 255.
void bitonal_to_grey(ConstBitmap bitmap, Grey grey);
/// Values up to 128 become black, and all padding of the rows white.
void grey_to_bitonal(ConstGrey grey, Bitmap bitmap);

}  // namespace talmir

/*
 * Converts pages row by row between RGB and YCbCr, in separate planes or in place, and between
 * 1-bit and grey. The RGB image or the bitmap sets the size, and the other views must cover it. An
 * empty page returns before a row is asked for.
 */
#include "engine/geometry/planes/conversions.h"

#include "engine/core/raster/packing.h"
#include "engine/geometry/planes/ycbcr.h"

namespace talmir {

void rgb_to_ycbcr_planes(ConstRgb rgb, Grey y, Grey cr, Grey cb)
{
    if (rgb.empty()) return;
    for (int i = 0; i < rgb.height; ++i) {
        rgb_to_ycbcr_row(rgb.row(i), rgb.width, {y.row(i), cr.row(i), cb.row(i)});
    }
}

void ycbcr_planes_to_rgb(ConstGrey y, ConstGrey cr, ConstGrey cb, Rgb rgb)
{
    if (rgb.empty()) return;
    for (int i = 0; i < rgb.height; ++i) {
        ycbcr_to_rgb_row(Green::from_luma, {y.row(i), cr.row(i), cb.row(i)}, rgb.width, rgb.row(i));
    }
}

void rgb_to_ycbcr_inplace(Rgb image)
{
    if (image.empty()) return;
    for (int y = 0; y < image.height; ++y) rgb_to_ycbcr_row_inplace(image.row(y), image.width);
}

void ycbcr_to_rgb_inplace(Rgb image)
{
    if (image.empty()) return;
    for (int y = 0; y < image.height; ++y) {
        // Green is worked out by another rule here than in `ycbcr_planes_to_rgb`, so the two ways
        // back are not interchangeable.
        ycbcr_to_rgb_row_inplace(Green::from_chroma, image.row(y), image.width);
    }
}

void bitonal_to_grey(ConstBitmap bitmap, Grey grey)
{
    if (bitmap.empty()) return;
    for (int y = 0; y < bitmap.height; ++y) expand_bits(bitmap.row(y), bitmap.width, 0, 255, grey.row(y));
}

void grey_to_bitonal(ConstGrey grey, Bitmap bitmap)
{
    // The limit itself is white: 128 still becomes ink, 129 does not.
    constexpr int darkest_white = 129;
    if (bitmap.empty()) return;
    for (int y = 0; y < bitmap.height; ++y) {
        uint8_t* row = bitmap.row(y);
        pack_below(grey.row(y), bitmap.width, darkest_white, row);
        // Clears the padding up to the stride, so no old bytes stay behind the pixels.
        std::fill(row + bitmap.row_bytes(), row + bitmap.stride, 0);
    }
}

}  // namespace talmir

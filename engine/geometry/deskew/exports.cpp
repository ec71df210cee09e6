/*
 * Lets a host take the slope out of a page through plain C calls, with failures turned into a
 * returned status. The host first asks for the size of the result, then passes a buffer with at
 * least that room. Pages of 1 bit go from one buffer to another, by one routine for either ink
 * colour; pages of whole-byte pixels are rotated inside a single buffer, which must therefore have
 * the size of the result from the start.
 */
#include "engine/geometry/deskew/bitmap_deskew.h"
#include "engine/geometry/deskew/pixel_shear.h"
#include "engine/geometry/deskew/progress.h"
#include "engine/geometry/deskew/three_shears.h"
#include "talmir.h"

using namespace talmir;

namespace {

// Lets the caller tell a short stride or too small a destination from other failures.
constexpr int32_t status_too_small = -2;

Dimensions checked_dimensions(int32_t height, int32_t width)
{
    return {checked_size(height), checked_size(width)};
}

void store(Dimensions size, int32_t* height, int32_t* width)
{
    // Both pointers are checked before either is written, so a failure leaves no half-stored size.
    require(height && width);
    *height = size.height;
    *width = size.width;
}

/// The deskew also reads and writes padding, so a page without pixels may still need its buffer.
template <class Byte>
void check_with_padding(View<Byte, 1> page)
{
    checked_bitmap(page.data, page.height, page.width, page.stride);
    // A page of width 0 with 10 rows and a stride of 8 still has 80 bytes that get read or
    // written.
    require(page.data != nullptr || page.size_bytes() == 0);
}

int32_t deskew_ink(Colour ink, int32_t angle, int32_t denominator, ConstBitmap src, Bitmap dst,
                   skrot_progress_callback progress)
{
    return guarded([&] {
        require(src.stride >= word_stride(src.width) && dst.stride >= word_stride(dst.width),
                status_too_small);
        check_with_padding(src);
        // Only bitmaps of the same shape and stride can be copied byte by byte. With an angle of 0
        // and a larger `dst`, `deskew_bitmap` copies the page to the corner instead.
        const bool plain_copy = angle == 0 && dst.bounds() == src.bounds() && dst.stride == src.stride;
        const skew_angle slope = plain_copy ? 0 : checked_slope(angle, denominator);
        // Comes before the check of the `dst` pointer, so a size that is too small is reported as
        // such even when that pointer is null.
        require(Dimensions{dst.height, dst.width}.holds(deskewed_size(slope, {src.height, src.width})),
                status_too_small);
        check_with_padding(dst);
        if (plain_copy) return copy_with_padding(ink, src, dst, progress);
        deskew_bitmap(slope, ink, src, dst, progress);
    });
}

}  // namespace

// The unnamed argument is ignored: `slope` already counts in parts of `slope_unit`, unlike the
// angle and denominator of the calls that draw.
int32_t skrotbmp_dim(int32_t slope, int32_t, int32_t height, int32_t width, int32_t* out_height,
                     int32_t* out_width)
{
    return guarded([&] {
        store(deskewed_size(checked_slope(slope, slope_unit), checked_dimensions(height, width)), out_height,
              out_width);
    });
}

int32_t skrotbmp_mem(int32_t angle, int32_t denominator, const uint8_t* src, int32_t height, int32_t width,
                     int32_t src_bytes_per_line, uint8_t* dst, int32_t dst_height, int32_t dst_width,
                     int32_t dst_bytes_per_line, skrot_progress_callback progress)
{
    return deskew_ink(Colour::black, angle, denominator, {src, height, width, src_bytes_per_line},
                      {dst, dst_height, dst_width, dst_bytes_per_line}, progress);
}

// White pixels count as ink here, and are drawn black on a white page.
int32_t skrotbmp_b_mem(int32_t angle, int32_t denominator, const uint8_t* src, int32_t height, int32_t width,
                       int32_t src_bytes_per_line, uint8_t* dst, int32_t dst_height, int32_t dst_width,
                       int32_t dst_bytes_per_line, skrot_progress_callback progress)
{
    return deskew_ink(Colour::white, angle, denominator, {src, height, width, src_bytes_per_line},
                      {dst, dst_height, dst_width, dst_bytes_per_line}, progress);
}

int32_t skrotdim(int32_t angle, int32_t denominator, int32_t height, int32_t width, int32_t* out_height,
                 int32_t* out_width)
{
    return guarded([&] {
        const Dimensions page = checked_dimensions(height, width);
        if (angle == 0) return store(page, out_height, out_width);
        // If the slope or the sheared size is refused below, the caller finds 0 x 0 and not stale
        // values.
        store({0, 0}, out_height, out_width);
        store(sheared_size(checked_slope(angle, denominator), page), out_height, out_width);
    });
}

int32_t skrotimg_bg_mem(int32_t angle, int32_t denominator, int32_t bytes_per_pixel, uint8_t* buffer,
                        int32_t height, int32_t width, const uint8_t* background, int32_t out_height,
                        int32_t out_width, skrot_progress_callback callback)
{
    return guarded([&] {
        const Dimensions page = checked_dimensions(height, width);
        const Dimensions room = checked_dimensions(out_height, out_width);
        // The buffer already holds the result, so only the first and last progress steps are told,
        // and neither the background nor the pixel size is looked at. In a larger room the rows
        // still have to be spread, which takes the full way even at angle 0.
        if (angle == 0 && room == page) {
            const Progress progress{callback, rotation_steps};
            progress.report(0);
            return progress.report(rotation_steps);
        }
        require(background && bytes_per_pixel >= 1 && bytes_per_pixel <= largest_pixel_size);
        rotate_by_shears(checked_slope(angle, denominator), {background, background + bytes_per_pixel},
                         buffer, page, room, callback);
    });
}

int32_t skrotimg_mem(int32_t angle, int32_t denominator, int32_t bytes_per_pixel, uint8_t* buffer,
                     int32_t height, int32_t width, int32_t out_height, int32_t out_width,
                     skrot_progress_callback progress)
{
    // Has room for the largest pixel; a smaller one uses just the first bytes. As a packed pixel,
    // 0xFFFF has 31 in all three channels.
    constexpr uint8_t white[largest_pixel_size] = {0xFF, 0xFF, 0xFF, 0xFF};
    return skrotimg_bg_mem(angle, denominator, bytes_per_pixel, buffer, height, width, white, out_height,
                           out_width, progress);
}

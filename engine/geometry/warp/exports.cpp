/*
 * Entry points that rotate a page by a free angle, and that straighten a photographed page given
 * by its four corners. Within guarded, they turn raw pointers and sizes into checked views and
 * leave the geometry to the functions of this directory. For a photograph, check_points_order puts
 * the corners in order, give_appropriate_height_and_width derives a destination size from them,
 * and perspective_transformation_color fills that destination. The last two take the corners as
 * they come, without sorting them.
 */
#include "engine/core/boundary.h"
#include "engine/geometry/warp/perspective.h"
#include "engine/geometry/warp/rotation.h"
#include "engine/geometry/word_rows.h"
#include "talmir.h"

using namespace talmir;

int32_t rotate_image_dim(double angle, int32_t height, int32_t width, uint32_t* out_height,
                         uint32_t* out_width)
{
    return guarded([&] {
        require(out_height && out_width);
        const PageSize size = rotated_page_size(angle, {checked_size(height), checked_size(width)});
        *out_height = static_cast<uint32_t>(size.height);
        *out_width = static_cast<uint32_t>(size.width);
    });
}

int32_t rotate_bitonal(double angle, const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                       uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride)
{
    return guarded([&] {
        rotate_page(angle, checked_word_rows(src, height, width, stride),
                    checked_word_rows(dst, dst_height, dst_width, dst_stride));
    });
}

int32_t rotate_color(double angle, int32_t bytes_per_pixel, const uint8_t* background, const uint8_t* src,
                     int32_t height, int32_t width, int32_t stride, uint8_t* dst, int32_t dst_height,
                     int32_t dst_width, int32_t dst_stride)
{
    return guarded([&] {
        // Checked before the row lengths are formed from it. Those are 64-bit products, so a large
        // width does not overflow on the way to checked_grey.
        require(bytes_per_pixel >= 1);
        rotate_page(angle, bytes_per_pixel, background,
                    checked_grey(src, height, int64_t{width} * bytes_per_pixel, stride),
                    checked_grey(dst, dst_height, int64_t{dst_width} * bytes_per_pixel, dst_stride));
    });
}

// The eight pointers are both input and output: the corners come back as top left, top right,
// bottom right, bottom left.
int32_t check_points_order(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                           int32_t* x3, int32_t* y3)
{
    return guarded([&] {
        int32_t *const x[] = {x0, x1, x2, x3}, *const y[] = {y0, y1, y2, y3};
        Quadrilateral corners;
        // All eight pointers are checked and read before the first write below, so a failure
        // leaves the caller's corners unchanged. Sorting only moves corners about, so the values
        // written back still fit 32 bits.
        for (int i = 0; i < 4; ++i) corners[i] = {checked(x[i]), checked(y[i])};
        corners = in_corner_order(corners);
        for (int i = 0; i < 4; ++i) {
            *x[i] = static_cast<int32_t>(corners[i].x);
            *y[i] = static_cast<int32_t>(corners[i].y);
        }
    });
}

int32_t give_appropriate_height_and_width(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2,
                                          int32_t y2, int32_t x3, int32_t y3, int32_t* out_height,
                                          int32_t* out_width)
{
    return guarded([&] {
        const PageSize size = straightened_size({{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}}});
        // Corners at opposite ends of the 32-bit range lie up to 4294967295 apart, more than an
        // int holds, so the 64-bit means are checked before they are narrowed.
        const int height = checked_size(size.height), width = checked_size(size.width);
        require(out_height && out_width);
        *out_height = height;
        *out_width = width;
    });
}

int32_t perspective_transformation_color(uint8_t* src, uint8_t* dst, int32_t width, int32_t height,
                                         int32_t dst_width, int32_t dst_height, int32_t x0, int32_t y0,
                                         int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                                         int32_t y3)
{
    return guarded([&] {
        // The source is not const because it is converted in place and left as Y, Cr, Cb; a second
        // call on the same buffer would convert it again. Both pages are packed, with 3 * width
        // bytes from row to row.
        correct_perspective(checked_rgb(src, height, width, int64_t{3} * width),
                            {{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}}},
                            checked_rgb(dst, dst_height, dst_width, int64_t{3} * dst_width));
    });
}

/*
 * Reports a page's skew as a slope over a denominator, from bits in memory or rows read through a
 * callback. A slope of 0 is stored before detection, so a throw there leaves that behind.
 */
#include "engine/geometry/skew/detection.h"
#include "talmir.h"

using namespace talmir;

int32_t skbitmap_mem(const uint8_t* bits, int32_t height, int32_t width, int32_t bytes_per_line,
                     int32_t* angle, int32_t* denominator, int32_t* out_height, int32_t* out_width)
{
    return guarded([&] {
        const ConstBitmap page = checked_bitmap(bits, height, width, bytes_per_line);
        // Rows of 4 bytes give the vertical map strips of 4 * 8 / 2 = 16 cells, and longer rows a
        // multiple of that.
        require(bytes_per_line % 4 == 0 && angle && denominator && out_height && out_width);
        *angle = 0;
        *denominator = slope_unit;
        const skew_angle slope = detect_skew(page).slope;
        const Dimensions deskewed = deskewed_size(slope, {height, width});
        *angle = slope;
        *out_height = deskewed.height;
        *out_width = deskewed.width;
    });
}

int32_t sk_color_mem(sk_row_reader reader, void* context, int32_t type, int32_t height, int32_t width,
                     int32_t* angle, int32_t* denominator)
{
    return guarded([&] {
        const PixelKind kind{type};
        require(is_valid(kind) && reader && angle && denominator);
        // Detection reads the page twice, so the reader must start over whenever its flag is 0.
        // With fewer than two rows it is not called.
        const StreamedPage page{reader, context, kind, checked_size(height), checked_size(width)};
        *angle = 0;
        *denominator = slope_unit;
        *angle = detect_skew(page).slope;
    });
}

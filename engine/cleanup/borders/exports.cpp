/*
 * Gives C callers access to the border code through raw pointers and sizes. One group of functions
 * removes the border of bitonal, grey and colour pages, and the other reads or replaces a border's
 * colour. Each turns its arguments into views through the `checked_` helpers or `page_or_nothing`,
 * then calls the C++ function that does the work, all inside `guarded`, whose result it returns.
 */
#include "engine/cleanup/borders/bitonal_border.h"
#include "engine/cleanup/borders/border_colour.h"
#include "engine/cleanup/borders/dark_border.h"
#include "engine/core/boundary.h"
#include "talmir.h"

using namespace talmir;

namespace {

constexpr uint32_t type_grey = 1;

// Type 2 is bgr, 3 is rgb and 4 is xrgb, whose index is 4 - 1 - 1 = 2. Types 0 and 1 and those
// above 4 are refused, so the array is not read past its ends.
ChannelOrder checked_colour_type(uint32_t type)
{
    constexpr ChannelOrder orders[] = {ChannelOrder::bgr, ChannelOrder::rgb, ChannelOrder::xrgb};
    require(type > type_grey && type <= type_grey + std::size(orders));
    return orders[type - type_grey - 1];
}

/// To the border colour functions a size of 0 or below is an empty page. They count row lengths in pixels.
template <int Size, class Byte>
View<Byte, 8 * Size> page_or_nothing(Byte* image, int32_t height, int32_t width, int64_t stride_in_pixels)
{
    // The sizes are tested before the pointer is looked at, so an empty page may come with a null
    // image.
    if (height <= 0 || width <= 0) return {};
    // `checked_grey` is given pixel counts, and its stride is then scaled to bytes: 104 pixels
    // become 312 bytes when `Size` is 3.
    return {image, height, width, Size * checked_grey(image, height, width, stride_in_pixels).stride};
}

ColourBytes checked_pixel(const uint8_t* bytes)
{
    require(bytes != nullptr);
    return {bytes[0], bytes[1], bytes[2]};
}

}  // namespace

int32_t cropbmp(uint32_t colour, const uint8_t* source, uint32_t height, uint32_t width,
                int32_t bytes_per_line, uint8_t* destination)
{
    return guarded([&] {
        const ConstBitmap src = checked_bitmap(source, height, width, bytes_per_line);
        const Bitmap dst = checked_bitmap(destination, height, width, bytes_per_line);
        require(!buffers_overlap(src, dst));
        remove_bitonal_border(colour_from_code(colour), src, dst);
    });
}

int32_t cropimg(uint8_t* image, uint32_t type, uint32_t height, uint32_t width, int32_t bytes_per_line,
                uint32_t dark_threshold, uint32_t grow_threshold, uint32_t max_step, uint32_t* x0,
                uint32_t* x1, int32_t* y0, uint32_t* y1)
{
    return guarded([&] {
        // Tested before anything is painted, so a null result pointer leaves the page as it was.
        require(x0 && x1 && y0 && y1);
        const BorderThresholds thresholds{static_cast<int>(dark_threshold), static_cast<int>(grow_threshold),
                                          static_cast<int>(max_step)};
        ContentBounds content;
        if (type == type_grey) {
            content = whiten_border(checked_grey(image, height, width, bytes_per_line), thresholds);
        } else {
            const ChannelOrder order = checked_colour_type(type);
            // Widened before the product, as 1,500,000,000 pixels of 3 bytes would overflow 32
            // bits.
            const int64_t row_bytes = int64_t{width} * layout_of(order).size;
            content =
                whiten_border(checked_grey(image, height, row_bytes, bytes_per_line), order, thresholds);
        }
        *x0 = content.x0;
        *x1 = content.x1;
        *y0 = content.y0;
        *y1 = content.y1;
    });
}

int32_t cropcolor_get(uint8_t* out, const uint8_t* image, uint32_t height, int32_t width,
                      uint32_t stride_in_pixels)
{
    return guarded([&] {
        require(out != nullptr);
        // A height above INT32_MAX turns negative in the cast and so counts as an empty page.
        const ConstRgb page =
            page_or_nothing<3>(image, static_cast<int32_t>(height), width, stride_in_pixels);
        std::ranges::copy(border_colour(page), out);
    });
}

int32_t cropgrey_get(uint8_t* out, const uint8_t* image, int32_t height, int32_t width,
                     int32_t bytes_per_line)
{
    return guarded(
        [&] { checked(out) = border_grey(page_or_nothing<1>(image, height, width, bytes_per_line)); });
}

int32_t cropcolor_replace(const uint8_t* from, const uint8_t* to, uint8_t* image, int32_t height,
                          int32_t width, uint32_t stride_in_pixels)
{
    return guarded([&] {
        const Rgb page = page_or_nothing<3>(image, height, width, stride_in_pixels);
        // The two colours are read only when the page has pixels, so they may be null for an empty
        // one.
        if (!page.empty()) replace_colour(page, checked_pixel(from), checked_pixel(to));
    });
}

int32_t cropgrey_replace(uint8_t from, uint8_t to, uint8_t* image, int32_t height, int32_t width,
                         int32_t bytes_per_line)
{
    return guarded([&] { replace_grey(page_or_nothing<1>(image, height, width, bytes_per_line), from, to); });
}

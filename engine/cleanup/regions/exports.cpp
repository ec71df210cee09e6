/*
 * Offers two ways to describe the connected areas of a page, and a function that fills holes in
 * place. An `mcrop_handle` gives the box and pixel count of each region and copies a region out of
 * a source that the caller passes in again. A `polyg_handle` gives zones made of sides, which are
 * read one at a time through a cursor kept in the zone. Each handle is built from a page by its
 * set function and must be released by the matching upset function.
 */
#include "engine/cleanup/regions/hole_filling.h"
#include "engine/cleanup/regions/polygons.h"
#include "engine/cleanup/regions/regions.h"
#include "engine/core/boundary.h"
#include "talmir.h"

using namespace talmir;

// Inherits the constructors, so the handle that callers hold is the `Regions` object itself and
// needs no cast.
struct mcrop_handle : Regions {
    using Regions::Regions;
};

struct polyg_handle : Polygons {};

namespace {

template <class Byte>
AnyPixels<Byte> checked_pixels(Byte* data, uint32_t height, uint32_t width, uint32_t stride,
                               uint32_t pixel_size)
{
    const AnyPixels<Byte> image{{data, checked_size(height), checked_size(width), checked_size(stride)},
                                checked_size(pixel_size)};
    // The width counts pixels and the stride bytes: 100 pixels of 3 bytes need a stride of at
    // least 300. The product is formed in 64 bits so that it cannot overflow.
    require(data != nullptr && int64_t{image.view.width} * image.pixel_size <= image.view.stride);
    return image;
}

void write_box(const Box16& box, int32_t number, uint32_t* x0, uint32_t* x1, uint32_t* y0, uint32_t* y1,
               uint32_t* number_out)
{
    // All the pointers are tested before the first write, so a refused call leaves the caller's
    // variables untouched.
    require(x0 && x1 && y0 && y1 && number_out);
    *x0 = box.x0;
    *x1 = box.x1;
    *y0 = box.y0;
    *y1 = box.y1;
    *number_out = number;
}

template <class Handle>
auto& checked_zone(Handle* handle, uint32_t zone)
{
    // The handle is checked inside the condition, before the next line uses it directly. Indices
    // start at 0, so a handle without zones refuses every index.
    require(zone < checked(handle).zones.size());
    return handle->zones[zone];
}

/// Hands out a side of the zone, and leaves the zone's cursor behind it.
void write_side(const Polygons& polygons, izone& zone, int32_t index, uint32_t* y, uint32_t* x_from,
                uint32_t* x_to)
{
    // Comes before the cursor moves, so a call refused here does not skip a side.
    require(y && x_from && x_to);
    const iside& side = polygons.sides[index];
    *y = side.y;
    *x_from = side.x_from;
    *x_to = side.x_to;
    // A zone's sides lie next to each other in the shared list. With `first_side` 12 and a
    // `side_count` of 4, handing out 14 moves the cursor to 15, and handing out 15 ends the walk.
    zone.cursor = index + 1 < zone.first_side + zone.side_count ? index + 1 : no_item;
}

}  // namespace

mcrop_handle* mcrop_set(uint32_t colour, const uint8_t* bits, uint32_t height, uint32_t width,
                        uint32_t bytes_per_line)
{
    return guarded([&] {
        const ConstBitmap page = checked_bitmap(bits, height, width, bytes_per_line, max_coordinate);
        return new mcrop_handle(colour_from_code(colour), page);
    });
}

int32_t mcrop_nbr(const mcrop_handle* handle)
{
    return handle ? handle->count() : status_failed;
}

int32_t mcrop_rect(const mcrop_handle* handle, uint32_t index, uint32_t* x0, uint32_t* x1, uint32_t* y0,
                   uint32_t* y1, uint32_t* pixels)
{
    return guarded([&] {
        // The number written beside the box is the region's pixel count; `polyg_zone` uses the
        // same helper for its count of sides.
        const Region region = checked(handle).at(index);
        write_box(region.box, region.box.nb_pixels, x0, x1, y0, y1, pixels);
    });
}

int32_t mcrop_bmp(const mcrop_handle* handle, uint32_t index, const uint8_t* src, uint32_t src_height,
                  uint32_t src_bytes_per_line, uint32_t src_width, uint8_t* dst, uint32_t dst_height,
                  uint32_t dst_width, uint32_t dst_bytes_per_line)
{
    return guarded([&] {
        // The source's row length comes before its width in the parameters, but the destination's
        // comes after. Both are put in one order here, and as the types are equal, a mix-up would
        // compile.
        mcrop_zone_to_bitmap(checked(handle).at(index),
                             checked_bitmap(src, src_height, src_width, src_bytes_per_line),
                             checked_bitmap(dst, dst_height, dst_width, dst_bytes_per_line));
    });
}

int32_t mcrop_img(const mcrop_handle* handle, uint32_t bytes_per_pixel, uint32_t index, const uint8_t* src,
                  uint32_t src_height, uint32_t src_width, uint32_t src_bytes_per_line, uint8_t* dst,
                  uint32_t dst_height, uint32_t dst_width, uint32_t dst_bytes_per_line)
{
    return guarded([&] {
        // One pixel size serves both images, so the copy does not convert between formats.
        mcrop_zone_to_image(checked(handle).at(index),
                            checked_pixels(src, src_height, src_width, src_bytes_per_line, bytes_per_pixel),
                            checked_pixels(dst, dst_height, dst_width, dst_bytes_per_line, bytes_per_pixel));
    });
}

int32_t mcrop_upset(mcrop_handle* handle)
{
    return guarded([&] { delete &checked(handle); });
}

int32_t mcrop_fill(uint32_t colour, uint8_t* bits, uint32_t height, uint32_t width, uint32_t bytes_per_line)
{
    return guarded([&] {
        // Changes the caller's page. A pixel is filled only when the sweeps down and up both fill
        // it, so the inside of an arch that is open at the bottom stays background: the upward
        // sweep leaks in from below.
        return mcrop_fill_core(nullptr, colour_from_code(colour),
                               checked_bitmap(bits, height, width, bytes_per_line));
    });
}

polyg_handle* polyg_set(uint32_t colour, const uint8_t* bits, uint32_t height, uint32_t width,
                        uint32_t bytes_per_line)
{
    return guarded([&] {
        const ConstBitmap page = checked_bitmap(bits, height, width, bytes_per_line, max_coordinate);
        auto handle = std::make_unique<polyg_handle>();
        // If building fails, the exception destroys the half-filled handle through its
        // `unique_ptr`; ownership passes to the caller only on the next line.
        require_ok(polyg_build(nullptr, colour_from_code(colour), page, *handle));
        return handle.release();
    });
}

int32_t polyg_nbr(const polyg_handle* handle)
{
    return handle ? static_cast<int32_t>(handle->zones.size()) : status_failed;
}

int32_t polyg_zone(const polyg_handle* handle, uint32_t zone, uint32_t* x0, uint32_t* x1, uint32_t* y0,
                   uint32_t* y1, uint32_t* count)
{
    return guarded([&] {
        const izone& polygon = checked_zone(handle, zone);
        write_box(polygon.box, polygon.side_count, x0, x1, y0, y1, count);
    });
}

// Starts the walk, or starts it over. The cursor belongs to the zone, so walks through different
// zones do not disturb each other, but two walks through the same zone share one position.
int32_t polyg_get_first(polyg_handle* handle, uint32_t zone, uint32_t* y, uint32_t* x_from, uint32_t* x_to)
{
    return guarded([&] {
        izone& polygon = checked_zone(handle, zone);
        write_side(*handle, polygon, polygon.first_side, y, x_from, x_to);
    });
}

// Continues from the side handed out last. For a zone of 4 sides, `polyg_get_first` gives one,
// three calls here give the others, and the next returns `status_failed`, as do further calls
// until the walk is restarted.
int32_t polyg_get_next(polyg_handle* handle, uint32_t zone, uint32_t* y, uint32_t* x_from, uint32_t* x_to)
{
    return guarded([&] {
        izone& polygon = checked_zone(handle, zone);
        // Every walk ends here, which is too common for an exception.
        if (polygon.cursor == no_item) return status_failed;
        write_side(*handle, polygon, polygon.cursor, y, x_from, x_to);
        return status_ok;
    });
}

int32_t polyg_upset(polyg_handle* handle)
{
    // Takes the zones, the sides and their cursors with it, so no walk may go on afterwards.
    return guarded([&] { delete &checked(handle); });
}

/*
 * Lets a host describe zones of a page by their horizontal sides and get back their boxes, pixels,
 * outlines or a division into rectangles. A handle holds the host's callbacks and two lists, zones
 * and rectangles, whose items are addressed by index. Zones and their sides are added first; the
 * rectangles exist only once `xtr_div_rect` has cut them from the zones. Apart from the two
 * functions that step through the rectangles, the work runs inside `guarded`, where the
 * requirements are tested.
 */
#include "engine/segment/zones/host_page.h"
#include "engine/segment/zones/outline.h"
#include "engine/segment/zones/rectangles.h"

using namespace talmir;

struct xtr_handle {
    HostPage page;
    std::vector<xzone> zones{};
    std::vector<Rect> rectangles{};
};

namespace {

template <class Items>
auto& item_at(Items& items, uint32_t index)
{
    require(index < items.size());
    return items[index];
}

Rect union_box(const std::vector<xzone>& zones)
{
    // Fails on an empty list, which has no box.
    Rect box = item_at(zones, 0).box;
    for (const xzone& zone : zones) box = united(box, zone.box);
    return box;
}

void store_box(Rect box, uint16_t* x_min, uint16_t* x_max, uint16_t* y_min, uint16_t* y_max)
{
    // All four are tested before the first write, so a failure stores nothing. The maxima lie one
    // past the last column and row.
    require(x_min && x_max && y_min && y_max);
    *x_min = box.x0;
    *x_max = box.x1;
    *y_min = box.y0;
    *y_max = box.y1;
}

}  // namespace

xtr_handle* xtr_init_mem(void* src, xtr_get_pixel_callback get_pixel, xtr_put_pixel_callback put_pixel,
                         xtr_copy_polygon_callback copy_polygon, uint16_t width, uint16_t height)
{
    return guarded([&] {
        require(src != nullptr);
        // The callbacks are not tested here but by the calls that use them, so a host that only
        // wants boxes may leave them out.
        return new xtr_handle{{src, get_pixel, put_pixel, copy_polygon, width, height}};
    });
}

xtr_handle* xtr_init(void* src, xtr_get_pixel_callback get_pixel, xtr_put_pixel_callback put_pixel,
                     xtr_copy_polygon_callback copy_polygon, uint16_t width, uint16_t height)
{
    return xtr_init_mem(src, get_pixel, put_pixel, copy_polygon, width, height);
}

int32_t xtr_exit(xtr_handle* handle)
{
    // Frees both lists with the handle, but not `src`, which stays with the host.
    return guarded([&] { delete &checked(handle); });
}

int32_t xtr_add_zone(xtr_handle* handle)
{
    return guarded([&] {
        // The size before the addition is the new zone's index. Nothing here removes a zone, so an
        // index stays good until the handle is deleted.
        const int index = checked_size(std::ssize(checked(handle).zones));
        handle->zones.emplace_back();
        return index;
    });
}

int32_t xtr_add_side(xtr_handle* handle, uint32_t zone, uint16_t y, uint16_t x0, uint16_t x1)
{
    return guarded([&] {
        const HostPage& page = checked(handle).page;
        const auto within = [](int coordinate, int size) {
            // The smaller bound keeps the coordinate within what a side can store before it is
            // narrowed to 16 bits.
            return static_cast<int16_t>(checked_size(coordinate, std::min(size, max_side_coordinate)));
        };
        const xside side{within(x0, page.width), within(x1, page.width), within(y, page.height)};
        item_at(handle->zones, zone).add_side(side);
    });
}

int32_t xtr_get_zone_coord(const xtr_handle* handle, uint32_t zone, uint16_t* x_min, uint16_t* x_max,
                           uint16_t* y_min, uint16_t* y_max)
{
    return guarded([&] { store_box(item_at(checked(handle).zones, zone).box, x_min, x_max, y_min, y_max); });
}

int32_t xtr_get_zones_coord(const xtr_handle* handle, uint16_t* x_min, uint16_t* x_max, uint16_t* y_min,
                            uint16_t* y_max)
{
    return guarded([&] { store_box(union_box(checked(handle).zones), x_min, x_max, y_min, y_max); });
}

int32_t xtr_do_zone(xtr_handle* handle, uint32_t zone, void* out, uint16_t out_width, uint16_t out_height)
{
    return guarded([&] {
        xzone& chosen = item_at(checked(handle).zones, zone);
        // The output's corner is that of the zone's box, so the output need only be as large as
        // the box.
        PixelCopier(handle->page, chosen.box, {out, out_width, out_height}).scan_zone_pixels(chosen);
    });
}

int32_t xtr_do_zones(xtr_handle* handle, void* out, uint16_t out_width, uint16_t out_height)
{
    return guarded([&] {
        // Having no zones counts as success here, while `xtr_get_zones_coord` fails on it.
        if (checked(handle).zones.empty()) return;
        // One box for all keeps the zones in their places relative to each other. Boxes from
        // column 10 to 30 and 50 to 80 need an output 70 wide, and the second starts at column 40.
        // Pixels outside the zones are not written.
        const PixelCopier copier(handle->page, union_box(handle->zones), {out, out_width, out_height});
        for (xzone& zone : handle->zones) copier.scan_zone_pixels(zone);
    });
}

int32_t xtr_copy_zone(xtr_handle* handle, uint32_t zone, void* arg)
{
    return guarded([&] {
        // Tested first, so that the zone is not normalised for an outline that cannot be sent.
        require(checked(handle).page.copy_polygon != nullptr);
        handle->page.send_polygon(arg, zone_outline_points(item_at(handle->zones, zone)));
    });
}

int32_t xtr_div_rect(xtr_handle* handle)
{
    return guarded([&] {
        // One cutter serves all zones, so a rectangle may go on from one zone into the next. It
        // adds to the rectangles already there, so a second call does not start the list afresh.
        RectangleCutter cutter(checked(handle).rectangles);
        for (xzone& zone : handle->zones) {
            require(zone.box.width() > 0);
            cutter.divide_zone_into_rects(zone);
        }
    });
}

int32_t xtr_get_rzone_first(const xtr_handle* handle)
{
    return handle && !handle->rectangles.empty() ? 0 : no_item;
}

int32_t xtr_get_rzone_next(const xtr_handle* handle, int32_t index)
{
    // The bound on `index` comes before the addition, which would otherwise overflow. With three
    // rectangles the steps go 0, 1, 2 and then `no_item`; a null handle or a negative index also
    // ends them.
    const bool has_next =
        handle && index >= 0 && index < INT32_MAX && index + 1 < std::ssize(handle->rectangles);
    return has_next ? index + 1 : no_item;
}

int32_t xtr_get_rzone_coord(const xtr_handle* handle, uint32_t index, uint16_t* x_min, uint16_t* x_max,
                            uint16_t* y_min, uint16_t* y_max)
{
    return guarded(
        [&] { store_box(item_at(checked(handle).rectangles, index), x_min, x_max, y_min, y_max); });
}

int32_t xtr_do_rzone(const xtr_handle* handle, uint32_t index, void* out, uint16_t out_width,
                     uint16_t out_height)
{
    return guarded([&] {
        const Rect rect = item_at(checked(handle).rectangles, index);
        // The rectangle is its own box, so it lands at the output's corner.
        PixelCopier(handle->page, rect, {out, out_width, out_height}).copy(rect);
    });
}

int32_t xtr_copy_rzone(const xtr_handle* handle, uint32_t index, void* arg)
{
    return guarded([&] {
        require(checked(handle).page.copy_polygon != nullptr);
        const Rect& rect = item_at(handle->rectangles, index);
        // Unsigned copies make the array one of `uint32_t`, as `send_polygon` takes it. Columns 10
        // to 20 and rows 5 to 8 are sent as (20, 5), (20, 8), (10, 8), (10, 5), with the exclusive
        // ends unchanged.
        const uint32_t x0 = rect.x0, x1 = rect.x1, y0 = rect.y0, y1 = rect.y1;
        handle->page.send_polygon(arg, std::array{x1, y0, x1, y1, x0, y1, x0, y0});
    });
}

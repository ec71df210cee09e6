/*
 * Moves pixels and polygons through the host's callbacks, one pixel at a time, after checking once
 * that the output holds the whole box.
 */
#include "engine/segment/zones/host_page.h"

namespace talmir {

void HostPage::send_polygon(void* arg, std::span<const uint32_t> points) const
{
    // The host is told the number of points, not of values: eight values are four corners. A
    // negative answer is a refusal.
    require(copy_polygon(arg, src, points.data(), static_cast<uint32_t>(points.size() / 2)) >= 0);
}

PixelCopier::PixelCopier(const HostPage& page, Rect box, HostOutput output)
    : page_(page), box_(box), output_(output.image)
{
    require(page.get_pixel && page.put_pixel);
    require(box.width() > 0 && box.width() <= output.width && box.height() <= output.height);
}

void PixelCopier::copy(Rect rect) const
{
    for (int y = rect.y0; y < rect.y1; ++y) copy_row(y, {rect.x0, rect.x1});
}

void PixelCopier::scan_zone_pixels(xzone& zone) const
{
    for_each_band(normalize_zone_sides(zone), [&](int y0, int y1, RowRuns spans) {
        // Rows on the outside, so that a band with several spans is still copied in reading order.
        for (int y = y0; y < y1; ++y) {
            for (const Span span : spans) copy_row(y, span);
        }
    });
}

void PixelCopier::copy_row(int y, Span span) const
{
    uint32_t pixel = 0;
    for (int x = span.x0; x < span.x1; ++x) {
        page_.get_pixel(page_.src, y, x, &pixel);
        page_.put_pixel(output_, y - box_.y0, x - box_.x0, pixel);
    }
}

}  // namespace talmir

/*
 * Splits a page into components and uses their runs as stencils on other images. `Regions`
 * extracts boxes and runs once and hands out `Region` views into them. The copying functions check
 * that the region's box fits both images, then go run by run, either to the top left corner or in
 * place, which differ only in the `Origin` subtracted.
 */
#include "engine/cleanup/regions/regions.h"

#include "engine/core/components/extraction.h"

namespace talmir {
namespace {

/// The place in the source that becomes the destination's top left corner.
struct Origin {
    int x = 0, y = 0;
};

Origin corner_of(Region region)
{
    return {region.box.x0, region.box.y0};
}

// With the region's own corner as `origin`, this compares its size with the image: columns 30 to
// 50 need a width of 20.
void require_inside(Region region, Rect bounds, Origin origin = {})
{
    require(region.box.x1 - origin.x <= bounds.x1 && region.box.y1 - origin.y <= bounds.y1);
}

void add_bits(Region region, ConstBitmap src, Bitmap dst, Origin origin)
{
    for (const run& r : region.runs()) {
        // Bits are only ever set here, so a caller that wants nothing else in `dst` must clear it
        // first.
        or_span(dst.row(r.y - origin.y), r.x0 - origin.x, src.row(r.y), r.x0, r.length());
    }
}

void copy_pixels(Region region, AnyPixels<const uint8_t> src, AnyPixels<uint8_t> dst, Origin origin)
{
    require_inside(region, src.view.bounds());
    require_inside(region, dst.view.bounds(), origin);
    for (const run& r : region.runs()) {
        // The source and destination rows may overlap, which `memmove` allows.
        std::memmove(dst.at(r.x0 - origin.x, r.y - origin.y), src.at(r.x0, r.y),
                     static_cast<size_t>(r.length()) * src.pixel_size);
    }
}

}  // namespace

int mcrop_build(logger_holder* log, Colour colour, ConstBitmap page, BoxList& boxes, RunList& runs)
{
    return extract_components(log, {}, colour, false, page, page.bounds(), boxes, &runs);
}

Regions::Regions(Colour colour, ConstBitmap page)
{
    require_ok(mcrop_build(nullptr, colour, page, boxes_, runs_));
    slots_.reserve(boxes_.count());
    // Slots can be unused, so numbers skip them: with slots 0, 2 and 3 in use, number 1 means slot
    // 2.
    for (int32_t slot = 0; slot < boxes_.slots(); ++slot) {
        if (boxes_.is_used(slot)) slots_.push_back(slot);
    }
}

Region Regions::at(uint32_t number) const
{
    require(number < slots_.size());
    return {boxes_[slots_[number]], runs_};
}

void mcrop_zone_to_bitmap(Region region, ConstBitmap src, Bitmap dst)
{
    require_inside(region, src.bounds());
    require_inside(region, dst.bounds(), corner_of(region));
    std::fill_n(dst.data, dst.size_bytes(), 0);
    add_bits(region, src, dst, corner_of(region));
}

void mcrop_mask_in_place(Region region, ConstBitmap src, Bitmap dst)
{
    // Nothing moves, so one test against the area common to both images covers the two.
    require_inside(region, intersected(src.bounds(), dst.bounds()));
    add_bits(region, src, dst, {});
}

void mcrop_zone_to_image(Region region, AnyPixels<const uint8_t> src, AnyPixels<uint8_t> dst)
{
    copy_pixels(region, src, dst, corner_of(region));
}

void mcrop_copy_in_place(Region region, AnyPixels<const uint8_t> src, AnyPixels<uint8_t> dst)
{
    copy_pixels(region, src, dst, {});
}

GreyStats mcrop_grey_stats(Region region, ConstGrey page)
{
    require_inside(region, page.bounds());
    GreyStats stats;
    for (const run& r : region.runs()) {
        for (const uint32_t value : std::span(page.row(r.y) + r.x0, r.length())) {
            // Zeros add nothing to either sum, so only the count has to test for them.
            stats.count += value != 0;
            stats.sum += value;
            stats.sum_of_squares += value * value;
        }
    }
    return stats;
}

}  // namespace talmir

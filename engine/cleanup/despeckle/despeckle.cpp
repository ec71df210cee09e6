/*
 * Erases components chosen by size, by a callback or by a marker bitmap. Each chooser is a lambda
 * that `for_each_component` calls with a component and its runs, and erasing means painting those
 * runs in the opposite colour. The variants with a margin run one of the first two choosers twice
 * on work pages, and touch the caller's page only at the end.
 */
#include "engine/cleanup/despeckle/despeckle.h"

#include "engine/cleanup/work_page.h"
#include "engine/core/components/component_runs.h"

namespace talmir {
namespace {

/// Despeckles twice. The second time the survivors have grown, so that speckles near them are part of
/// something large.
template <class Despeckle>
void spare_margin(int distance, Bitmap page, Despeckle despeckle)
{
    // With no margin to spare, one pass on the page itself is enough.
    if (distance == 0 || page.empty()) {
        require_ok(despeckle(page));
        return;
    }
    WorkPage survivors(nullptr, page);
    require_ok(despeckle(survivors));

    WorkPage kept(nullptr, survivors);
    kept.dilate(distance, distance);
    // Puts the speckles back beside the grown survivors. With a distance of 2, a letter that ends
    // at column 10 reaches column 12, so a speckle that starts at column 13 in the same row now
    // belongs to it and outlasts the second pass.
    bitmap_or_strided(kept, page);
    require_ok(despeckle(kept));

    // A filter may have rejected the grown form of a survivor.
    bitmap_or(kept, survivors);
    // The AND drops the pixels that only the growth added, so the page can lose black but not gain
    // any.
    bitmap_and_strided(page, kept);
}

}  // namespace

int despeckle_components(logger_holder* log, uint32_t max_pixels, Colour colour, Bitmap page)
{
    const auto is_small = [max_pixels](const Component& component) {
        // A component has at least one pixel, so a limit of 0 erases nothing.
        return static_cast<uint32_t>(component.pixels) <= max_pixels;
    };
    const auto erase_small_components = [&](const Component& component, ComponentRuns runs) {
        if (is_small(component)) paint_runs(page, runs, opposite(colour));
    };
    return for_each_component(log, page, page.bounds(), colour, erase_small_components, is_small);
}

int despeckle_components_cb(logger_holder* log, despeckle_filter_callback filter, void* context,
                            Colour colour, Bitmap page)
{
    const auto erase_components_cb = [&](const Component& component, ComponentRuns runs) {
        // Only an answer of exactly 1 erases; any other value, even a nonzero one, keeps the
        // component.
        if (filter(context, component.box.height(), component.box.width(), component.pixels) == 1) {
            paint_runs(page, runs, opposite(colour));
        }
    };
    return for_each_component(log, page, page.bounds(), colour, erase_components_cb);
}

int remove_marked_components(logger_holder* log, Colour colour, ConstBitmap marker, Bitmap page)
{
    bool erased = false;
    const auto erase_marked_components = [&](const Component&, ComponentRuns runs) {
        for (const PixelRun& run : runs) {
            // One covered marker pixel condemns the whole component, so the search ends at the
            // first run that has one. Runs are looked up by page coordinates, so the marker must
            // cover the same area as the page.
            if (!span_has(marker.row(run.y), run.x0, run.x1, Colour::black)) continue;
            paint_runs(page, runs, opposite(colour));
            erased = true;
            return;
        }
    };
    // A failure outranks `erased`, even if some components have already been painted.
    return for_each_component(log, page, page.bounds(), colour, erase_marked_components) < 0 ? status_failed
                                                                                             : erased;
}

void despeckle_with_margin(uint32_t max_pixels, int distance, Bitmap page)
{
    spare_margin(distance, page,
                 [=](Bitmap work) { return despeckle_components(nullptr, max_pixels, Colour::black, work); });
}

void despeckle_with_margin(despeckle_filter_callback filter, void* context, int distance, Bitmap page)
{
    spare_margin(distance, page, [=](Bitmap work) {
        return despeckle_components_cb(nullptr, filter, context, Colour::black, work);
    });
}

}  // namespace talmir

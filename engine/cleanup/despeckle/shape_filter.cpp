/*
 * Judges components on a work page whose small gaps are filled, then clears from the real page
 * whatever was erased there.
 */
#include "engine/cleanup/despeckle/shape_filter.h"

#include "engine/cleanup/despeckle/despeckle.h"
#include "engine/cleanup/work_page.h"

namespace talmir {

int32_t tva_component_filter(void* context, uint32_t height, uint32_t width, uint32_t pixel_count)
{
    const auto& params = *static_cast<const tva_filter_params*>(context);
    const int64_t extent = std::max(height, width);
    // Returns 1 to erase. With a density of 2, a box of 10 by 30 needs 2 * 30 = 60 pixels, and
    // filled gaps count among them.
    return int64_t{height} > params.max_height || pixel_count < params.min_density * extent;
}

void filter_by_shape(tva_filter_params params, Bitmap page)
{
    constexpr int separating_gap = 2;
    if (page.empty()) return;
    WorkPage kept(nullptr, page);
    kept.apply(fill_gaps, Axis::horizontal, separating_gap);
    require_ok(despeckle_components_cb(nullptr, tva_component_filter, &params, Colour::black, kept));
    bitmap_and_strided(page, kept);
}

}  // namespace talmir

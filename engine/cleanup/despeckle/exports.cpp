/*
 * Gives C callers access to the despecklers. Each function wraps the raw bits in a checked bitmap
 * whose size is bounded by `max_coordinate`, brings limits into the range of the inner code, and
 * runs the work inside `guarded`. The two short forms call their longer siblings with a distance
 * of 0, which means a single pass in place.
 */
#include "engine/cleanup/despeckle/despeckle.h"
#include "engine/cleanup/despeckle/selective.h"
#include "engine/cleanup/despeckle/shape_filter.h"
#include "engine/core/boundary.h"
#include "talmir.h"

using namespace talmir;

namespace {

/// For limits and distances, where all that exceeds the largest page means the same.
int16_t saturated(uint32_t pixels)
{
    // 40000 becomes 32767 here, where a bare cast would give -25536.
    return static_cast<int16_t>(std::min<uint32_t>(pixels, INT16_MAX));
}

}  // namespace

int32_t despeckl_mem(uint8_t* bits, uint16_t height, uint16_t width, uint16_t bytes_per_line,
                     uint32_t max_pixels)
{
    return despeckl_c_mem(bits, height, width, bytes_per_line, max_pixels, 0);
}

int32_t despeckl_c_mem(uint8_t* bits, uint32_t height, int32_t width, uint32_t bytes_per_line,
                       uint32_t max_pixels, uint32_t distance)
{
    return guarded([&] {
        // Only the distance is saturated. `max_pixels` counts an area, which can well exceed
        // INT16_MAX, and is passed on in full.
        despeckle_with_margin(max_pixels, saturated(distance),
                              checked_bitmap(bits, height, width, bytes_per_line, max_coordinate));
    });
}

int32_t despeckl_cb_mem(uint8_t* bits, uint16_t height, uint16_t width, uint16_t bytes_per_line,
                        despeckle_filter_callback filter, void* context)
{
    return despeckl_ccb_mem(bits, height, width, bytes_per_line, filter, context, 0);
}

int32_t despeckl_ccb_mem(uint8_t* bits, uint32_t height, int32_t width, uint32_t bytes_per_line,
                         despeckle_filter_callback filter, void* context, uint32_t distance)
{
    return guarded([&] {
        const Bitmap page = checked_bitmap(bits, height, width, bytes_per_line, max_coordinate);
        // A null filter is accepted only for an empty page, which has no component to ask about.
        require(filter != nullptr || page.empty());
        despeckle_with_margin(filter, context, saturated(distance), page);
    });
}

int32_t despeckl_selective(uint8_t* bits, uint32_t height, uint32_t width, int32_t bytes_per_line,
                           uint16_t resolution, uint32_t max_pixels, int32_t level)
{
    return guarded([&] {
        // The resolution is only recorded in the working copy; it scales neither `max_pixels` nor
        // the window, which keeps its default size.
        despeckle_selective_mem(checked_bitmap(bits, height, width, bytes_per_line, max_coordinate),
                                resolution, max_pixels, level);
    });
}

int32_t pre_tva(uint8_t* bits, uint32_t height, int32_t width, uint32_t bytes_per_line, uint32_t max_height,
                uint16_t min_density)
{
    return guarded([&] {
        filter_by_shape({saturated(max_height), static_cast<int16_t>(min_density)},
                        checked_bitmap(bits, height, width, bytes_per_line, max_coordinate));
    });
}

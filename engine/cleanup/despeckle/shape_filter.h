// Erases components that are too tall, or too sparse for their size, to be text.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

struct tva_filter_params {
    int16_t max_height;
    int16_t min_density;  ///< The fewest pixels for each row, and for each column, of the bounding box.
};

/// A `despeckle_filter_callback` whose context is a `tva_filter_params`.
int32_t tva_component_filter(void* context, uint32_t height, uint32_t width, uint32_t pixel_count);

/// Parts that one white pixel of a row separates are judged together. A failure throws, and leaves the page
/// as it was.
void filter_by_shape(tva_filter_params params, Bitmap page);

}  // namespace talmir

// Erases the 8-connected components of a page that a rule selects.
#pragma once

#include "engine/core/log/report.h"
#include "engine/core/raster/bits.h"
#include "talmir.h"

namespace talmir {

// These three read the page once and give each selected component the opposite colour as it closes. They
// return -1 when memory runs out; the page then lacks only some whole components.

/// Erases the components of at most `max_pixels`. The memory that it needs does not grow with the height.
int despeckle_components(logger_holder* log, uint32_t max_pixels, Colour colour, Bitmap page);

/// Erases the components for which `filter` answers 1.
int despeckle_components_cb(logger_holder* log, despeckle_filter_callback filter, void* context,
                            Colour colour, Bitmap page);

/// Erases the components that cover a black pixel of `marker`. Returns 1 when there was one, else 0.
int remove_marked_components(logger_holder* log, Colour colour, ConstBitmap marker, Bitmap page);

// These two spare the black speckles that touch the surviving components once those have grown by
// `distance`. A failure throws, and with a `distance` above 0 leaves the page as it was.
void despeckle_with_margin(uint32_t max_pixels, int distance, Bitmap page);
void despeckle_with_margin(despeckle_filter_callback filter, void* context, int distance, Bitmap page);

}  // namespace talmir

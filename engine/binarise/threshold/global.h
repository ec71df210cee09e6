// The threshold method: one level for the whole page.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// Otsu's level: the lowest of those that part the pixels up to it best from the pixels above it.
uint8_t bi_histogram_threshold(ConstGrey grey);

/// Pixels below `level` are black; with level 0, those up to Otsu's level. The padding becomes white.
void bi_threshold_fixed(uint8_t level, ConstGrey grey, Bitmap bitmap);

}  // namespace talmir

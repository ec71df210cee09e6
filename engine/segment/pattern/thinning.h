#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// Peels up to `max_passes` layers off the black shapes, without cutting a shape or shortening a line.
/// Pixels outside the bitmap count as white.
void thin_bits(int max_passes, Bitmap bitmap);

}  // namespace talmir

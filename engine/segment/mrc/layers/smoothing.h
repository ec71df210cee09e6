#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// Weighs neighbours 1, 2, 1 along the rows and then along the columns, truncating each time. The two end
/// pixels of a line stay. `scratch` has the size of `plane`.
void smooth_121(Grey plane, Grey scratch);

/// Applies `smooth_121` `passes` times; in a colour plane, to the brightness alone.
void mrc_smooth_layer(int passes, Grey plane);
void mrc_smooth_layer(int passes, Rgb plane);

}  // namespace talmir

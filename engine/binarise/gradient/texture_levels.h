#pragma once

#include "engine/core/raster/plane.h"

namespace talmir {

/// Block thresholds for textured and dithered areas: the mid level of the 3 x 3 block means around a block,
/// where they span more than two thirds of `contrast`. Blocks near the inside of the areas that `strong`
/// covers with non-zero cells stay empty.
GreyPlane bi_undither_runs(uint8_t contrast, ConstGrey grey, ConstGrey strong);

}  // namespace talmir

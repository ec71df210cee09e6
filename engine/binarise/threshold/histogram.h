#pragma once

#include <array>

#include "engine/core/raster/views.h"

namespace talmir {

/// The number of pixels of each grey level.
using Histogram = std::array<int64_t, 256>;

/// Adds the pixels of `grey` to `histogram`.
void count_levels(ConstGrey grey, Histogram& histogram);

}  // namespace talmir

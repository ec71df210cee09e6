// The projection of a count map along a slope.
#pragma once

#include "engine/geometry/skew/count_map.h"
#include "engine/geometry/skew/slope.h"

namespace talmir {

/// By how many cells `slope` slides the strip numbered `strip`.
constexpr int64_t strip_shift(skew_angle slope, int64_t strip)
{
    return slope * strip / (slope_unit * cell_thickness / cell_length);
}

/// Slides the strips of a map that is not empty, and sums them. The profile begins at the first position
/// that a strip reaches, and ends at the last.
std::vector<int64_t> project(const CountMap& map, skew_angle slope);

}  // namespace talmir

// The projection of a count map along a slope.
#pragma once

#include "engine/geometry/skew/count_map.h"
#include "engine/geometry/skew/slope.h"

namespace talmir {

/// By how many cells `slope` slides the strip numbered `strip`. The shift keeps the order of the strips:
/// it never falls as `strip` grows for a slope that is not negative, and never rises for one that is.
constexpr int64_t strip_shift(skew_angle slope, int64_t strip)
{
    return slope * strip / (slope_unit * cell_thickness / cell_length);
}

/// A projection of `length` positions. Only the `sums` from position `first` on can be other than 0.
struct Profile {
    int64_t length = 0;
    int64_t first = 0;
    std::vector<int64_t> sums;

    int64_t end_of_sums() const { return first + std::ssize(sums); }
    int64_t at(int64_t position) const
    {
        return position >= first && position < end_of_sums() ? sums[position - first] : 0;
    }
};

/// Slides the strips of a map that is not empty, and sums them. The profile begins at the first position
/// that a strip reaches, and ends at the last, counting the cells that the map does not keep.
Profile project(const CountMap& map, skew_angle slope);

}  // namespace talmir

// Slopes, and the room that a 1-bit page needs to have one taken out.
#pragma once

#include "engine/core/boundary.h"

namespace talmir {

/// A numerator over `slope_unit`. Lines that rise to the right have a positive one.
using skew_angle = int;

inline constexpr int slope_unit = 512;
inline constexpr skew_angle steepest_slope = 96;

/// The slope `angle` / `denominator`, rounded towards zero; fails unless it can be taken out of a page.
inline skew_angle checked_slope(int32_t angle, int32_t denominator)
{
    require(denominator != 0);
    const int64_t slope = int64_t{angle} * slope_unit / denominator;
    require(slope >= -steepest_slope && slope <= steepest_slope);
    return static_cast<skew_angle>(slope);
}

struct Dimensions {
    int height, width;

    bool operator==(const Dimensions&) const = default;
    bool holds(Dimensions other) const { return height >= other.height && width >= other.width; }
};

/// The size of a 1-bit page after its deskew; fails when that does not fit 32 bits.
inline Dimensions deskewed_size(skew_angle slope, Dimensions page)
{
    const int64_t steepness = slope < 0 ? -slope : slope;
    const int width = checked_size(page.width + page.height * steepness / slope_unit);
    return {checked_size(page.height + word_stride(width) * 8 * steepness / slope_unit), width};
}

}  // namespace talmir

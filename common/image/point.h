// Positions and rectangles in doubles.
#pragma once

#include <algorithm>
#include <climits>

namespace common {

/// Column, then row.
struct Point2d {
    double x = 0, y = 0;

    bool operator==(const Point2d&) const = default;
};

/// The maximum corner comes first.
struct Box2d {
    Point2d max, min;

    bool operator==(const Box2d&) const = default;
};

/// Truncates toward zero. A value that no `int` holds gives the nearest one, and NaN the lowest.
constexpr int truncated(double value)
{
    return value > INT_MIN ? static_cast<int>(std::min<double>(value, INT_MAX)) : INT_MIN;
}

}  // namespace common

/*
 * Puts the corners of an outline in order and measures its sides for the size of the straightened
 * page.
 */
#include "engine/geometry/warp/quadrilateral.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace talmir {
namespace {

int64_t distance(Corner a, Corner b)
{
    const Area square = Area{a.x - b.x} * (a.x - b.x) + Area{a.y - b.y} * (a.y - b.y);
    // The root of a rounded double may be off, so the search starts above it and steps down to the
    // exact floor: for 24 it tries 5, then returns 4.
    auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(square))) + 1;
    while (Area{root} * root > square) --root;
    return root;
}

}  // namespace

Quadrilateral in_corner_order(Quadrilateral corners)
{
    std::ranges::sort(corners);
    // Sorting by x, then y, put the two leftmost first; the higher of them, with the smaller y,
    // leads.
    if (corners[1].y < corners[0].y) std::swap(corners[0], corners[1]);

    // A corner left of the first one also lies below it, and comes last. Equal slopes stay as sorted.
    const auto rank = [first = corners[0]](Corner p) {
        const double slope = p.x == first.x ? std::numeric_limits<double>::infinity()
                                            : static_cast<double>(p.y - first.y) / (p.x - first.x);
        // With the first corner at (10, 0), one at (0, 100) has slope -10 and would come second;
        // the leading flag puts it last.
        return std::tuple(p.x < first.x, slope, p);
    };
    std::ranges::sort(corners.begin() + 1, corners.end(), {}, rank);
    return corners;
}

PageSize straightened_size(const Quadrilateral& outline)
{
    const auto [p0, p1, p2, p3] = outline;
    return {(distance(p0, p3) + distance(p1, p2)) / 2, (distance(p0, p1) + distance(p2, p3)) / 2};
}

}  // namespace talmir

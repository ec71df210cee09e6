// The outer outlines of a page's components, as rectilinear polygons.
//
// Coordinates name pixel corners: the pixel at (x, y) has the corners (x, y) and (x + 1, y + 1).
#pragma once

#include "engine/core/components/boxes.h"

namespace talmir {

/// A horizontal edge. A vertical one joins its end to the start of the next.
struct iside {
    int16_t x_from, x_to, y;
};

/// A polygon. Its sides follow each other in `Polygons::sides`, the topmost first and from right to left.
struct izone {
    Box16 box;
    int32_t first_side = 0;
    int32_t side_count = 0;
    int32_t cursor = no_item;  ///< The side that a walk along it comes to next.
};

struct Polygons {
    std::vector<izone> zones;
    std::vector<iside> sides;
};

/// Adds the outlines of the components of `colour`, those of the last one to close first. Parts that meet
/// only at a corner, the lower one on the right, get an outline each. Returns 0, or -1 when memory runs out.
int polyg_build(logger_holder* log, Colour colour, ConstBitmap page, Polygons& polygons);

}  // namespace talmir

// Cutting zones into rectangles.
#pragma once

#include <set>

#include "engine/segment/zones/zone.h"

namespace talmir {

/// Adds to a list of rectangles. In each row, a span lengthens the first rectangle of the list that has its
/// columns and ends just above it, whichever zone that came from; otherwise it starts a new one.
class RectangleCutter {
public:
    explicit RectangleCutter(std::vector<Rect>& rectangles);

    /// Normalises the zone first.
    void divide_zone_into_rects(xzone& zone);

private:
    struct LowerEdge {
        int x0, x1, y;
        size_t rectangle;
        auto operator<=>(const LowerEdge&) const = default;
    };

    void cover(Span span, int y0, int y1);

    std::vector<Rect>& rectangles_;
    std::set<LowerEdge> edges_;
};

}  // namespace talmir

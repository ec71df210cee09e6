// Measures of the grey pixels around one pixel, by which components are told from picture areas.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// The truncated mean of those pixels on the border of the 5 x 5 window around (x, y), clipped to the
/// image, for which `counts(x, y)` holds; -1 when there is none.
template <class Counts>
int ring_mean(ConstGrey grey, int x, int y, Counts counts)
{
    const Rect ring = intersected(Rect{x, x + 1, y, y + 1}.grown(2), grey.bounds());
    int sum = 0, count = 0;
    for (int ring_y = ring.y0; ring_y < ring.y1; ++ring_y) {
        const bool whole_row = ring_y == ring.y0 || ring_y == ring.y1 - 1;
        const int step = whole_row ? 1 : std::max(ring.width() - 1, 1);
        for (int ring_x = ring.x0; ring_x < ring.x1; ring_x += step) {
            if (counts(ring_x, ring_y)) sum += grey.row(ring_y)[ring_x], ++count;
        }
    }
    return count ? sum / count : -1;
}

/// The squared difference of a pixel from the truncated mean of its left, upper and upper-left neighbours,
/// plus the same towards the lower right. Only neighbours inside the image count.
inline int roughness_at(ConstGrey grey, int x, int y)
{
    const int value = grey.row(y)[x];
    const auto towards = [&](int step) {
        const bool beside = grey.bounds().contains(x + step, y);
        const bool beyond = grey.bounds().contains(x, y + step);
        int mean = value;
        if (beside && beyond) {
            mean = (grey.row(y)[x + step] + grey.row(y + step)[x] + grey.row(y + step)[x + step]) / 3;
        } else if (beside || beyond) {
            mean = beside ? grey.row(y)[x + step] : grey.row(y + step)[x];
        }
        return (mean - value) * (mean - value);
    };
    return towards(-1) + towards(1);
}

}  // namespace talmir

// Tells text from picture by the grey values in and around a component.
#pragma once

#include "engine/core/components/component_runs.h"
#include "engine/core/raster/plane.h"

namespace talmir {

struct ContrastLimits {
    int min_contrast = 0;
    int factor_photo = 0;
    int factor_background = 0;
    int factor_foreground = 0;
    int factor_mask = 0;

    bool weighs_unevenness() const { return factor_background || factor_foreground || factor_mask; }
};

/// The truncated mean of those pixels on the border of the 5 x 5 window around (x, y), clipped to the image,
/// that are white in `sample`; -1 when there is none.
int mrc_neighbour_mean(ConstGrey grey, ConstBitmap sample, int x, int y);

/// Judges the components of one bitmap.
class ContrastTest {
public:
    /// The pixels that are black in `sample` do not count as a component's surroundings. Without `grey`, a
    /// minimum contrast or any factor of unevenness, the test objects to nothing.
    ContrastTest(const ContrastLimits& limits, ConstGrey grey, ConstBitmap bitmap, ConstBitmap sample);

    /// True for a component that is too little darker than its surroundings, or too uneven for its sharpness.
    bool mrc_contrast_test(const ComponentRuns& runs) const;

private:
    /// Whether a neighbour inside the image is white.
    bool mrc_is_edge_pixel(int x, int y) const { return is_black(edges_.row(y), x); }

    ContrastLimits limits_;
    ConstGrey grey_;
    ConstBitmap sample_;
    BitPlane edges_;  ///< Empty when the test is off.
};

}  // namespace talmir

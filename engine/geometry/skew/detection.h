// Measuring the skew of a page.
#pragma once

#include "engine/geometry/skew/count_map.h"
#include "engine/geometry/skew/slope.h"

namespace talmir {

struct Skew {
    skew_angle slope = 0;
    Axis found_along = Axis::horizontal;  ///< The direction of the lines that gave the slope.
};

/// The rows of `page` are whole 32-bit words. The maps span whole rows, so the slope can change with the
/// row length, but not with the bits of the padding; the cost follows the pixels.
Skew detect_skew(ConstBitmap page);

/// Reads the page twice. A page of one even tone has the slope 0.
Skew detect_skew(const StreamedPage& page);

/// A variant of `detect_skew` that tries the multiples of `step` up to `max_slope` before it refines, and
/// scores the ends of the profiles too. Fails unless `step` is positive, `max_slope` is not negative and
/// the rows are whole 32-bit words.
Skew skew_estimate_bitmap(skew_angle max_slope, int step, ConstBitmap page);

}  // namespace talmir

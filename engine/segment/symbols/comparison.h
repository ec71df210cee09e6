// Comparing two shapes, with one pixel of play.
#pragma once

#include "engine/segment/symbols/frames.h"

namespace talmir {

struct Alignment {
    int score = 0;  ///< The pixels that the shapes share.
    /// Pixel (x, y) of the first frame lies on (x + dx, y + dy) of the second.
    Offset offset;
};

/// The best alignment, among the shifts by up to one pixel that the sizes allow, at which each shape lies
/// within a pixel of the other. Of equal ones the first counts, unshifted before -1 before +1, columns first.
/// When none scores above `to_beat`, the result is all zero.
Alignment tm_compare_shifted(const Frame& a, const Frame& b, int to_beat = 0);

}  // namespace talmir

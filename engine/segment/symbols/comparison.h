// Comparing two shapes, with one pixel of play.
#pragma once

#include "engine/segment/symbols/frames.h"

namespace talmir {

struct Alignment {
    int score = 0;  ///< The pixels that the shapes share.
    /// Pixel (x, y) of the first frame lies on (x + dx, y + dy) of the second.
    Offset offset;
};

inline constexpr Offset shifts_in_order[] = {{0, 0},  {0, -1}, {0, 1},  {-1, 0}, {-1, -1},
                                             {-1, 1}, {1, 0},  {1, -1}, {1, 1}};

/// Whether `shift` is tried when the second frame is so much `wider` and `higher` than the first. The smaller
/// frame only moves into the larger one, and frames that differ by two must move.
constexpr bool is_allowed(Offset shift, int wider, int higher)
{
    const auto suits = [](int step, int larger) {
        return step == 0 ? -2 < larger && larger < 2 : step * larger >= 0;
    };
    return suits(shift.dx, wider) && suits(shift.dy, higher);
}

/// The first of the best alignments, among the allowed shifts at which each shape lies within a pixel of the
/// other. When none scores above `to_beat`, the result is all zero.
Alignment tm_compare_shifted(const Frame& a, const Frame& b, int to_beat = 0);

}  // namespace talmir

// Measures on frames and samples that the matching itself does without.
#pragma once

#include <span>

#include "engine/segment/symbols/symbol_set.h"

namespace talmir {

/// The pixels in which two frames differ: where both have rows and 32-bit words, and one row and one word
/// further, the smaller frame being white there.
int tm_difference_count(ConstBitmap a, ConstBitmap b);

/// The same with pixel (x, y) of `a` on (x + dx, y + dy) of `b`. What the shift moves out at the top and the
/// left is not counted.
int tm_difference_count_shifted(ConstBitmap a, ConstBitmap b, Offset shift);

/// Reorders the values so that the median is the middle one, and returns it.
uint8_t median_of_nine(std::span<uint8_t, 9> values);

}  // namespace talmir

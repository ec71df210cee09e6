// The rules for the 3 x 3 kernel from which the comparison of shapes is made.
#pragma once

#include "engine/core/morphology/neighbourhood.h"
#include "engine/core/raster/bitmap_ops.h"

namespace talmir {

inline constexpr auto tm_dilate_cross = [](const Neighbourhood& p) { return p.centre | p.any_of_4(); };
inline constexpr auto tm_dilate_vertical = [](const Neighbourhood& p) { return p.n | p.centre | p.s; };
inline constexpr auto tm_dilate_horizontal = [](const Neighbourhood& p) { return p.w | p.centre | p.e; };
inline constexpr auto tm_erode_vertical = [](const Neighbourhood& p) { return p.n & p.centre & p.s; };
inline constexpr auto tm_erode_horizontal = [](const Neighbourhood& p) { return p.w & p.centre & p.e; };
inline constexpr auto tm_shift_left = [](const Neighbourhood& p) { return p.e; };
inline constexpr auto tm_shift_right = [](const Neighbourhood& p) { return p.w; };

inline constexpr auto tm_swap_word_bytes = swap_bitmap_words;

/// At each bit, whether `outer` is black if `inner` is.
constexpr Word tm_contained(Word inner, Word outer)
{
    return ~inner | outer;
}

/// At each bit, whether the strokes of each shape lie along those of the other: the inside of a horizontal
/// run may be one row off and that of a vertical run one column, but neither may overshoot at its end.
inline Word tm_strict_shape_test(const Neighbourhood& a, const Neighbourhood& b)
{
    return tm_contained(tm_erode_horizontal(a), tm_dilate_vertical(b)) &
           tm_contained(tm_erode_vertical(a), tm_dilate_horizontal(b)) &
           tm_contained(tm_erode_horizontal(b), tm_dilate_vertical(a)) &
           tm_contained(tm_erode_vertical(b), tm_dilate_horizontal(a));
}

}  // namespace talmir

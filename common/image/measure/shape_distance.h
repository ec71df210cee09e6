// How far apart two bitonal shapes are. A shape covers another after k steps when k dilations by 3 x 3 take
// in every black pixel of the other. The images lie with their top left corners together.
#pragma once

#include <vector>

#include "common/image/image.h"

namespace common {

/// The steps after which each shape covers the other, and at most `max_steps`.
int dilation_distance(const Image& a, const Image& b, int max_steps);
/// The steps after which `b_ref` covers `a` and `a_ref` covers `b`, and at most `max_steps`.
int cross_dilation_distance(const Image& a, const Image& a_ref, const Image& b, const Image& b_ref,
                            int max_steps);
/// Whether each shape covers the other after `n` steps.
bool within_dilation_distance(const Image& a, const Image& b, int n);

/// The pixels of `b` that `a_ref` does not cover after one step, plus those of `a` that `b_ref` does not.
/// A null reference stands for the shape itself.
int grown_mismatch_count(const Image& a, const Image& b, const Image* a_ref, const Image* b_ref);

/// The Chebyshev distance to the nearest pixel of value 1; `max` when there is none nearer.
int distance_to_black(const Image& image, int x, int y, int max);

/// Over the pixels where the images differ, the sum of the squared distances to black in the image that is
/// white there. A distance counts as 10 at most.
double mismatch_distance_score(const Image& a, const Image& b);

/// Whether one of the up to eight neighbours of a cell holds 2.
bool grid_has_neighbour_2(const std::vector<std::vector<int>>& grid, int row, int column);

}  // namespace common

// The row kernels of the gradient method. Those called inner leave the first and last column alone.
#pragma once

#include <cmath>

#include "engine/binarise/grey/row_triple.h"

namespace talmir {

/// A quarter of the Sobel response within -127 .. 127, and its length to the nearest integer.
struct GradientRow {
    int8_t* __restrict x;
    int8_t* __restrict y;
    uint8_t* __restrict magnitudes;

    [[gnu::always_inline]] void set(ptrdiff_t i, Sobel sobel) const
    {
        const auto quarter = [](int16_t sum) {
            return std::min<int16_t>(std::max<int16_t>(static_cast<int16_t>(sum / 4), -INT8_MAX), INT8_MAX);
        };
        const int16_t gx = quarter(sobel.x), gy = quarter(sobel.y);
        const auto squared = static_cast<int16_t>(gx * gx + gy * gy);
        x[i] = static_cast<int8_t>(gx);
        y[i] = static_cast<int8_t>(gy);
        magnitudes[i] = static_cast<uint8_t>(static_cast<int>(__builtin_sqrtf(squared) + 0.5f));
    }
};

void inner_gradients(RowTriple grey, int width, GradientRow out);

/// Smooths with the weights 1 2 1 in both directions.
void inner_binomial(RowTriple grey, int width, uint8_t* out);

uint8_t largest_byte(const uint8_t* bytes, int count);

/// For columns 1 .. width - 3, writes the magnitude where it is at least `low` and peaks along the gradient,
/// and 0 elsewhere. Returns the number of those pixels.
int edge_nonmax_row(RowTriple magnitudes, GradientRow gradients, int width, uint8_t low, uint8_t* ridge);

/// `levels` holds 255 on edge pixels and 0 elsewhere. Puts the mid level of each edge pixel's neighbourhood
/// there, and its range in `ranges`, which is 0 elsewhere.
void inner_midranges(RowTriple grey, int width, uint8_t* levels, uint8_t* ranges);

}  // namespace talmir

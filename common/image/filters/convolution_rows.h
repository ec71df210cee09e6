// The row kernels of `convolve_with_kernel`.
#pragma once

#include <cstdint>
#include <span>

namespace common {

/// Rows of ink are read in blocks of this many pixels, and need room for the last to be whole.
inline constexpr int ink_block = 32;

/// Writes 255 minus each pixel.
void ink_of_row(const uint8_t* grey, int width, double* ink);

/// Takes from each pixel x of `grey` the sum of ink[x + i] weights[i], then truncates and clamps it.
void subtract_weighted_ink(const double* ink, std::span<const double> weights, int width, uint8_t* grey);

/// A row of pixels, each of which takes away its ink less the share `spared` / 65536 of it, rounded down.
struct InkTap {
    const uint8_t* row;
    uint16_t spared;
};

/// The most taps whose ink fits in 16 bits.
inline constexpr size_t max_ink_taps = 128;

/// Writes `fill` less what the `taps` take away, or 0.
void subtract_taps(std::span<const InkTap> taps, uint8_t fill, int width, uint8_t* grey);

}  // namespace common

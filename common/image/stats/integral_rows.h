// Row kernels of the integral images. Entry x of an integral row is the entry above it plus the row's own
// measure summed over columns 0 to x, modulo 2^32. `out` may be `above`.
#pragma once

#include <cstdint>
#include <vector>

namespace common {

/// Any eight neighbouring `counts` must sum to less than 256.
void integrate_counts(const uint8_t* counts, int width, const uint32_t* above, uint32_t* out);

/// Flatness: a pixel that is the L-th in a row to differ by at most `flat_step` from its left neighbour
/// measures L / `flat_run`, once L exceeds `flat_run`. The first pixel is its own neighbour.
inline constexpr int flat_step = 20;
inline constexpr int flat_run = 10;

/// Entry L is the measure of a whole flat run of L pixels, for the rows of an image of `width`.
std::vector<uint32_t> flat_run_totals(int width);

/// `breaks` has a black pixel wherever the step from the left is not flat.
void integrate_flatness(const uint8_t* breaks, int width, const uint32_t* totals, const uint32_t* above,
                        uint32_t* out);

/// Writes 1 where `a` and `b` differ by at least `step`, and 0 elsewhere.
void mark_steps(const uint8_t* a, const uint8_t* b, int width, uint8_t step, uint8_t* marks);

/// Adds the first pixel of each byte of `bits` to the low byte of its cell, and the other seven to the high.
void count_into_cells(const uint8_t* bits, int bytes, uint16_t* cells);

}  // namespace common

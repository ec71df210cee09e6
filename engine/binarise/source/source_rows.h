// The row kernels of the acquisition.
#pragma once

#include <cstdint>

namespace talmir {

/// Lowers `grey` to at most 200 where the three bytes of the pixel lie 85 or more apart.
void clamp_saturated_row(const uint8_t* pixels, int width, uint8_t* grey);

/// The largest |a[i] - b[i]| among the first `count`.
int largest_difference(const uint8_t* a, const uint8_t* b, int count);

}  // namespace talmir

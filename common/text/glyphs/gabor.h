// Gabor kernels: a plane wave under a Gaussian envelope. The odd ones take minus its sine, the even ones its
// cosine.
#pragma once

#include <cstdint>
#include <vector>

#include "common/image/filters/kernels.h"

namespace common {

struct GaborWave {
    double sigma;
    double frequency;  ///< Cycles for each pixel.
    double theta;      ///< In radians. At 0 the wave runs down the columns.
    double extent;     ///< The square kernel reaches this many sigmas from its centre.
};

// The envelope has a volume of about 1.
Kernel gabor_kernel_odd(const GaborWave& wave);
Kernel gabor_kernel_even(const GaborWave& wave);

// The envelope has a peak of about 256.
std::vector<std::vector<int32_t>> gabor_kernel_odd_int(const GaborWave& wave);
std::vector<std::vector<int32_t>> gabor_kernel_even_int(const GaborWave& wave);

}  // namespace common

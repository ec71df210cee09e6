// Undithering: blurs the halftoned areas of a page, which a threshold would turn into noise. A mask is a
// grey image of the page's size, 0 in those areas and 255 elsewhere.
#pragma once

#include "common/image/basic_image.h"
#include "common/image/filters/kernels.h"

namespace talmir {

/// In place, on packed rows. Coarse screens get a Gaussian blur, fine ones the 3 x 3 smoother at `strength`.
void bi_undither_adaptive(int strength, Grey page, int resolution);

enum class Blur { gaussian, box };

/// Blurs `image` inside the mask, unless that covers no more than a twentieth.
void smooth_masked_regions(common::GaussianKernelCache& cache, common::BasicImage& image,
                           const common::Image& mask, double sigma, Blur blur);

/// The 3 x 3 smoother in place, only where `mask` is 0.
void bi_filter3x3_masked(int strength, Grey page, ConstGrey mask);

}  // namespace talmir

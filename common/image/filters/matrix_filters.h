// Filters that work on brightness in matrices of doubles, and truncate only once, at the end.
#pragma once

#include "common/image/basic_image.h"
#include "common/image/filters/kernels.h"

namespace common {

using Matrix = std::vector<std::vector<double>>;

/// Replaces `out` by the true convolution of `in`, of the same size, with zeros outside.
void convolve_matrix(Matrix& out, const Matrix& in, Kernel kernel);
/// For a kernel of one column, which needs no treatment of its own.
inline constexpr auto convolve_matrix_column = convolve_matrix;

// The blurs take a grey image as it is; any other counts as black wherever its value is not 0. All is white
// around the image.

/// Gaussian weights sum to a little less than 1, so white comes out a little darker.
SharedImage gaussian_blur_to_grey_xy(const Image& source, double sigma_x, double sigma_y, int factor);
SharedImage gaussian_blur_to_grey(const Image& source, double sigma);

/// Blurs with a square of trunc(`size`) random weights a side, and at least one, that sum to 1.
SharedImage random_kernel_blur_to_grey(const Image& source, double size, int seed);

}  // namespace common

// Further filters of grey images.
#pragma once

#include "common/image/basic_image.h"
#include "common/image/filters/kernels.h"
#include "common/image/point.h"

namespace common {

/// Each inner pixel becomes (its eight neighbours + 6 times itself) / 14, truncated. The border is copied.
SharedImage smooth3x3_weighted(const Image& grey);

using IntegerKernel = std::vector<std::vector<int32_t>>;

// 255 minus the weighted ink under the kernel, centred on `point` and not turned. Nothing is clamped.
double kernel_response(const Image& grey, Point2d point, const Kernel& kernel);
int kernel_response_int(const Image& grey, Point2d point, const IntegerKernel& kernel);

/// Undoes a known blur. Each iteration blurs the estimate by `convolve_with_kernel`, and corrects it by
/// `gain` times what that falls short of `observed`. The first estimate is `target`, a `BasicImage`, when it
/// has the size and type of `observed`, and otherwise `observed`; `target` receives the last. Returns the sum
/// of the absolute differences that the last iteration found.
double deconvolve_iterative(const Image& observed, Image& target, const Kernel& kernel, double gain,
                            double iterations, int fill);

}  // namespace common

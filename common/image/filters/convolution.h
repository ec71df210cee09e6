// Convolution of grey images in ink, which is 255 minus the grey value. All is white outside the image.
#pragma once

#include "common/image/basic_image.h"
#include "common/image/filters/kernels.h"

namespace common {

/// Each pixel of `target` starts as the low byte of `fill`. Each kernel row in turn then takes away the ink
/// under it, weighted and summed from the left in double precision, and the pixel is truncated and clamped
/// to 0..255. The kernel is not turned. `target` is another grey image, at least as large as `source`.
void convolve_with_kernel(const Image& source, Image& target, const Kernel& kernel, int fill);

/// A grey image is blurred as it is; any other counts as black wherever its value is not 0.
SharedImage box_blur_to_grey(const Image& source, double radius_x, double radius_y);

/// What the blurs work on: `source` in grey, as above, inside a white margin.
BasicImage grey_with_margin(const Image& source, int margin_x, int margin_y);

}  // namespace common

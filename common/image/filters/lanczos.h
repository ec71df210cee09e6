#pragma once

#include "common/image/basic_image.h"

namespace common {

/// Scales a grey image with a two-lobe Lanczos filter that is meant for reduction: it reaches
/// trunc(2 width / new_width) pixels each way, along both axes. The resolutions stay as they are.
SharedImage resize_lanczos2_to_grey(const Image& grey, int new_width, int new_height);

}  // namespace common

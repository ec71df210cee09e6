// Shrinking and enlarging by a whole factor, without filtering. Results keep the source's resolutions.
#pragma once

#include "common/image/basic_image.h"

namespace common {

/// Every `factor`-th pixel of every `factor`-th row, from the first on.
BasicImage downsample_by_factor(const Image& grey, int factor);
BasicImage downsample_by_factor_any(const Image& source, int factor);

/// Repeats each pixel `factor` times both ways, and cuts the result to `height` and `width`; 0 cuts nothing.
BasicImage upsample_by_factor(const Image& grey, int factor, int height, int width);
BasicImage upsample_by_factor_any(const Image& source, int factor, int height, int width);

}  // namespace common

#pragma once

#include "engine/binarise/gradient/params.h"
#include "engine/core/raster/views.h"

namespace talmir {

/// The gradient method on one band, as if that were the whole page. The padding becomes white.
void bi_gradl_band(const GradlParams& params, ConstGrey grey, Bitmap bitmap);

}  // namespace talmir

// The gradient method on a whole page.
#pragma once

#include "engine/binarise/gradient/params.h"
#include "engine/core/raster/views.h"

namespace talmir {

/// Scales both black levels so that 128 stands for the middle grey of the page, or of its centre when that
/// is dark.
void gradl_scale_black_levels(ConstGrey grey, GradlParams& params, int threads = 1);

/// Binarises the page in as many overlapping bands as there are `threads`. The padding becomes white.
void bi_gradl_threaded(GradlParams params, ConstGrey grey, Bitmap bitmap, int threads);

}  // namespace talmir

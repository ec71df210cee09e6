#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// Grows `edges` through the pixels of `followed`, which include them and keep off the border. Both have rows
/// of the same length. A growth ends after 65 steps.
void edge_hysteresis(ConstBitmap followed, Bitmap edges);

}  // namespace talmir

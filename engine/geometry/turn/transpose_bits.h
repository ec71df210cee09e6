#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// Makes row x of `dst` out of column x of `src`, and fills it up to a whole 32-bit word with white. The
/// rows of both are whole 32-bit words.
void transpose_bitmap(ConstBitmap src, Bitmap dst);

}  // namespace talmir

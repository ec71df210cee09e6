#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// Resizes a 1-bit image: reads it as grey, interpolates bilinearly from the top-left corner on, and makes
/// black what comes out below 128. The padding of `dst` becomes white. Returns -1, with nothing written,
/// when there is something to draw and a size of `src` is below 1 or is 2^20 or more.
int scale_bitmap_bilinear(ConstBitmap src, Bitmap dst);

}  // namespace talmir

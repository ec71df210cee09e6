#pragma once

#include "engine/core/raster/bits.h"

namespace talmir {

/// Copies `src` to `dst`, padding included, without the runs of `colour` that one sweep down and one sweep
/// up link to the page's edges. `dst` is a separate buffer of the same size and row length, and is
/// untouched when this throws.
void remove_bitonal_border(Colour colour, ConstBitmap src, Bitmap dst);

}  // namespace talmir

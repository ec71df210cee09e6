// The weighted 3 x 3 smoother. With w = 1024 / (strength + 8), a pixel c whose eight neighbours sum to N
// becomes (w N + (1024 - 8 w) c) / 1024, truncated. The higher the strength, the more of c stays.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// One row from the three around it, for a strength of 0 or more. The first and last pixel are copied.
/// `out` is none of the three.
void smooth3x3_row(int strength, const uint8_t* above, const uint8_t* row, const uint8_t* below, int width,
                   uint8_t* out);

/// A whole image, whose border pixels are copied. `dst` may be `src`.
void smooth3x3(int strength, ConstGrey src, Grey dst);

}  // namespace talmir

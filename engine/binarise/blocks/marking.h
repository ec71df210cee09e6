// From thresholds to black pixels. Pixels that are black already stay so.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// Blackens the pixels that are darker than their own value of `surface`.
void mark_below_surface(ConstGrey grey, ConstGrey surface, Bitmap bitmap);

/// Blackens the pixels that are darker than their block's cell of `grid` or than `floor`; and, off the
/// border, those that are darker than `dark` and whose 3 x 3 mean is too.
void mark_below_blocks(ConstGrey grey, ConstGrey grid, uint8_t floor, uint8_t dark, Bitmap bitmap);

}  // namespace talmir

// Rotation by an angle in degrees, clockwise as displayed. Right angles are exact copies and need a
// destination of the turned size; at any other angle the destination may have any size. Arguments that do
// not fit throw `Failure` before anything is written.
#pragma once

#include "engine/core/raster/views.h"
#include "engine/geometry/turn/turn.h"
#include "engine/geometry/warp/page_size.h"

namespace talmir {

/// The size of the upright box around the rotated page, rounded down.
PageSize rotated_page_size(double degrees, PageSize page);

/// The rows of both bitmaps have room for whole 32-bit words.
void rotate_page(double degrees, ConstBitmap src, Bitmap dst);

/// The widths of the views count bytes, `pixel_size` for each pixel.
void rotate_page(double degrees, int pixel_size, const uint8_t* background, ConstGrey src, Grey dst);

/// The same for the three right angles alone.
void turn_page(Turn turn, int pixel_size, ConstGrey src, Grey dst);

}  // namespace talmir

// Rotation by right angles. Source and destination never overlap.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// As displayed. The values are the `mode` numbers of the interface.
enum class Turn { counter_clockwise = 1, half = 2, clockwise = 3 };

// `dst` has the turned height and width. The rows of both bitmaps are whole 32-bit words, and the padding
// of `dst` comes out white.
void rotate_bitmap_090(ConstBitmap src, Bitmap dst);  ///< Clockwise.
void rotate_bitmap_180(ConstBitmap src, Bitmap dst);
void rotate_bitmap_270(ConstBitmap src, Bitmap dst);
void turn_bitmap(Turn turn, ConstBitmap src, Bitmap dst);

/// Turns pixels of any size. The views are of bytes: their widths count `pixel_size` for each pixel.
/// `dst` has the turned size, and its padding stays as it is.
void rotate_bytes_orthogonal(Turn turn, int pixel_size, ConstGrey src, Grey dst);

/// The same rows from the last to the first.
template <class Byte, int Bits>
View<Byte, Bits> upside_down(View<Byte, Bits> view)
{
    if (view.empty()) return view;
    return {view.row(view.height - 1), view.height, view.width, -view.stride};
}

}  // namespace talmir

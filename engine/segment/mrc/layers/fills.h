// Gives pixels the truncated mean colour of the known pixels near them. A pixel with none keeps its value.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// Pixel (x, y) of a plane stands for the `size` x `size` page pixels from (size x, size y) on, and looks
/// `margin` beyond them. A cell with its margins is at most 16 pixels wide.
struct CellShape {
    int size, margin;
};

/// Makes `plane` unfilled, except for the pixels that are black in `cells`. Each of those takes the mean of
/// the page's masked pixels in and around its cell.
template <int Channels>
void mrc_fill_layers_local(CellShape cell, ConstPixels<Channels> page, ConstBitmap mask,
                           Pixels<Channels> plane, ConstBitmap cells);

// The fills below look at 5 x 5 windows, and never take a colour from the plane's last row.

/// Fills the pixels of `ring` from those of `known`. The two do not overlap.
template <int Channels>
void mrc_fill_ring(Pixels<Channels> plane, ConstBitmap ring, ConstBitmap known);

/// Fills all that is not `known`, in reading order and then backwards. Each filled pixel is known to those
/// after it, and on the way back so is each that found nothing. `known` is used up.
template <int Channels>
void mrc_diffuse_fill(Pixels<Channels> plane, Bitmap known);

/// The same two sweeps over the unfilled pixels. The known ones are those outside the last column whose
/// first channel is not 255.
template <int Channels>
void mrc_fill_white_from_neighbours(Pixels<Channels> layer);

}  // namespace talmir

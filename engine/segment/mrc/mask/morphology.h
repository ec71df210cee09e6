// The 1-bit filters of the segmentation. A source and its result have one size and row length, and are
// separate buffers. Those that return a status give -1 when memory runs out.
#pragma once

#include "engine/core/log/report.h"
#include "engine/core/raster/views.h"

namespace talmir {

/// Drops the black pixels that have no black neighbour, padding counted as pixels. The first and last row,
/// and the first and last byte of every row, are copied as they are.
void mrc_remove_isolated_pixels(ConstBitmap src, Bitmap dst);

/// Dilates by a 3 x 3 square, padding counted as pixels.
void dilate_bits_3x3(ConstBitmap src, Bitmap dst);

/// Takes `depth` pixels off every side.
int mrc_erode_copy(logger_holder* log, int depth, ConstBitmap src, Bitmap dst);

/// The pixels of thin horizontal and vertical lines of at least `length`, which may step aside by a pixel
/// or two on their way.
int mrc_find_line_structures(logger_holder* log, int length, ConstBitmap src, Bitmap lines);

/// Resizes bilinearly; a pixel that comes out half black is black. The padding of `dst` becomes white.
int rescale_bitonal_fixed(ConstBitmap src, Bitmap dst);

}  // namespace talmir

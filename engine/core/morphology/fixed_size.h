// Morphology of a fixed size, from `src` into a `dst` of the same height and row length. The padding of
// the rows counts as pixels, and what lies outside the buffer as white.
#pragma once

#include "engine/core/log/report.h"
#include "engine/core/raster/views.h"

namespace talmir {

void dilate_3x3_bytes(ConstBitmap src, Bitmap dst);
void erode_3x3_bytes(ConstBitmap src, Bitmap dst);
/// Keeps the black pixels that have a white one among their four neighbours.
void inner_boundary_bytes(ConstBitmap src, Bitmap dst);

/// Keeps the black pixels that have a black one among their eight neighbours.
void remove_isolated_pixels(ConstBitmap src, Bitmap dst);
inline constexpr auto remove_isolated_pixels_bytes = remove_isolated_pixels;
/// The same for rows of 32-bit integers whose most significant bit is the leftmost pixel.
void remove_isolated_pixels_words(ConstBitmap src, Bitmap dst);

// By one pixel each way, along rows or along columns.
void dilate_h1_bytes(ConstBitmap src, Bitmap dst);
void erode_h1_bytes(ConstBitmap src, Bitmap dst);
void dilate_v1_words(ConstBitmap src, Bitmap dst);
void erode_v1_words(ConstBitmap src, Bitmap dst);

/// Each row ORed with the rows `k` above and `k` below it, for a `k` of 0 or more and a separate `dst`.
void or_shifted_rows(int k, ConstBitmap src, Bitmap dst);

// Along columns by 8 rows each way. Erosion takes the rows outside the buffer for black. These return -1,
// with nothing written, when the row length is no multiple of 4 or memory runs out.
int dilate_v8(logger_holder* log, ConstBitmap src, Bitmap dst);
int erode_v8(logger_holder* log, ConstBitmap src, Bitmap dst);
int close_v8(logger_holder* log, ConstBitmap src, Bitmap dst);
int open_v8(logger_holder* log, ConstBitmap src, Bitmap dst);
/// What `open_v8` takes away.
int open_v8_variant(logger_holder* log, ConstBitmap src, Bitmap dst);

}  // namespace talmir

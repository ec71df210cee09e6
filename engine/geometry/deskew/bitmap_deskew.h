// Taking a slope out of a 1-bit page.
#pragma once

#include "engine/core/log/report.h"
#include "engine/core/raster/bits.h"
#include "engine/geometry/skew/slope.h"
#include "talmir.h"

namespace talmir {

/// Draws the pixels of `src` that have the colour `ink` in black on `dst`, level, and makes the rest of
/// `dst` white. `dst` has at least the deskewed size. A size beyond the limits fails before any writing.
void deskew_bitmap(skew_angle slope, Colour ink, ConstBitmap src, Bitmap dst,
                   skrot_progress_callback progress);

/// Copies every byte to a bitmap of the same shape, complemented when the `ink` is white.
void copy_with_padding(Colour ink, ConstBitmap src, Bitmap dst, skrot_progress_callback progress);

// The two ways of `deskew_bitmap`. They need a white `dst` of at least the deskewed size.

/// Slides each row sideways, then each column of bytes down.
void rotate_bitmap_shear(skew_angle slope, Colour ink, ConstBitmap src, Bitmap dst,
                         skrot_progress_callback progress);

/// Moves small components whole and shears the others. Returns 0, or -1 when memory runs out.
int rotate_bitmap_runs(logger_holder* log, skew_angle slope, Colour ink, ConstBitmap src, Bitmap dst,
                       skrot_progress_callback progress);

}  // namespace talmir

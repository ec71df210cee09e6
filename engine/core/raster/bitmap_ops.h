// Bitwise operations on whole 1-bit buffers, on the pixels of their rows, and on rectangles of them.
#pragma once

#include "engine/core/raster/bits.h"

namespace talmir {

// These take every byte of the rows, padding included. `src` has the height and row length of `dst`, and
// may be the same buffer.
void bitmap_and(Bitmap dst, ConstBitmap src);
void bitmap_andnot(Bitmap dst, ConstBitmap src);  ///< Clears in `dst` what is set in `src`.
void bitmap_or(Bitmap dst, ConstBitmap src);
void bitmap_xor(Bitmap dst, ConstBitmap src);
void bitmap_invert(Bitmap bitmap);
void bitmap_not_words(ConstBitmap src, Bitmap dst);
inline constexpr auto bitmap_andnot_words = bitmap_andnot;
int64_t count_black_bits(ConstBitmap bitmap);

/// Reverses the bytes of each whole 32-bit word of the buffer.
void swap_bitmap_words(Bitmap bitmap);

// These combine, row by row, the bytes that hold the pixels of `src` with the same bytes at the top left of
// `dst`, whose row length may differ, so that a copy in tight rows meets a view of a wider page. The bits
// after the width in a row's last byte are combined like the others; the bytes after it stay as they are.
// `src` may be `dst`.
void bitmap_and_strided(Bitmap dst, ConstBitmap src);
void bitmap_andnot_strided(Bitmap dst, ConstBitmap src);  ///< Clears in `dst` what is set in `src`.
void bitmap_or_strided(Bitmap dst, ConstBitmap src);
void bitmap_xor_strided(Bitmap dst, ConstBitmap src);

/// ORs `rect` of `src` into the same place of `dst`. The rectangle must lie inside both.
void bitmap_or_rect_pixels(Bitmap dst, ConstBitmap src, Rect rect);

// These two return -1 when a side of `rect` lies outside the rows and their padding.
int bitmap_or_rect(Bitmap dst, ConstBitmap src, Rect rect);
int64_t count_black_bits_rect(ConstBitmap bitmap, Rect rect);

}  // namespace talmir

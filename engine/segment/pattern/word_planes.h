// The work images of the pattern search, and the operations on their whole words.
#pragma once

#include "engine/core/raster/bits.h"
#include "engine/core/raster/plane.h"

namespace talmir {

/// Pages, patterns and tiles of this family are measured in words of this many pixels.
inline constexpr int pattern_word_bits = 32;

/// `width` rounded up to such words.
constexpr int whole_words(int width)
{
    return static_cast<int>(word_stride(width) * 8);
}

/// A white plane with so much room after each row that a `Word` can be loaded at any of its pixels.
BitPlane roomy_plane(int height, int width);

/// A roomy copy, white beyond the width.
BitPlane patm_copy_words(ConstBitmap src);

/// A roomy copy with `n` pixels of `fill` before each row, and as many after it as complete a `Word`.
BitPlane shift_words_right(Colour fill, int n, ConstBitmap src);

/// `dst` may be `src`.
void dilate_words_3x3(ConstBitmap src, Bitmap dst);

int64_t popcount_words(ConstBitmap bitmap);

/// Reverses the bytes of each 32-bit word that holds pixels.
void swap_bytes_32(Bitmap bitmap);

}  // namespace talmir

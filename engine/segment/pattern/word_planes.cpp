/*
 * Makes the padded work planes and passes the pixel work on them to shared raster helpers. Both
 * copying functions start from `roomy_plane`, so the spare bytes after each row begin as zero.
 */
#include "engine/segment/pattern/word_planes.h"

#include "engine/core/morphology/neighbourhood.h"
#include "engine/core/raster/bitmap_ops.h"

namespace talmir {

BitPlane roomy_plane(int height, int width)
{
    BitPlane plane(height, width, bytes_for(width) + sizeof(Word));
    plane.fill(0);
    return plane;
}

BitPlane patm_copy_words(ConstBitmap src)
{
    BitPlane copy = roomy_plane(src.height, src.width);
    copy_rows(src, copy.view());
    // The last byte may have unused bits: a width of 13 gives -13 & 7 = 3 of them, a width of 16
    // none.
    for (int y = 0; y < copy.height; ++y) clear_bit_range(copy.row(y), copy.width, -copy.width & 7);
    return copy;
}

BitPlane shift_words_right(Colour fill, int n, ConstBitmap src)
{
    // A width of 100 with n = 5 needs 105 pixels, so two 64-bit words hold a row.
    BitPlane shifted = roomy_plane(src.height, words_for(src.width + n) * word_bits);
    fill_rows(shifted.view(), static_cast<uint8_t>(solid_word(fill)));
    for (int y = 0; y < src.height; ++y) copy_span(shifted.row(y), n, src.row(y), 0, src.width);
    return shifted;
}

void dilate_words_3x3(ConstBitmap src, Bitmap dst)
{
    map_3x3(src, dst, rules::dilate);
}

int64_t popcount_words(ConstBitmap bitmap)
{
    return count_black_bits_rect(bitmap, bitmap.bounds());
}

void swap_bytes_32(Bitmap bitmap)
{
    for (int y = 0; y < bitmap.height; ++y) {
        swap_bitmap_words({bitmap.row(y), 1, bitmap.width, word_stride(bitmap.width)});
    }
}

}  // namespace talmir

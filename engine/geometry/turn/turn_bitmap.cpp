// A quarter turn is a transposition with one of the two bitmaps upside down. A half turn mirrors each row,
// 64 pixels at a time.
#include "engine/core/raster/bits.h"
#include "engine/geometry/turn/transpose_bits.h"
#include "engine/geometry/turn/turn.h"

namespace talmir {
namespace {

// Whitens each row from byte `first` to the end of its stride. The length comes from the stride,
// so the view must not be an upside-down one, whose stride is negative.
void clear_from_byte(Bitmap bitmap, ptrdiff_t first)
{
    if (first == bitmap.stride) return;
    for (int y = 0; y < bitmap.height; ++y) std::memset(bitmap.row(y) + first, 0, bitmap.stride - first);
}

void mirror_row(const uint8_t* src, int width, uint8_t* dst)
{
    for (int i = 0, words = words_for(width); i < words; ++i) {
        // Word i takes the 64 pixels that end i * 64 before the row's end. For width 100 they
        // start at 36, then at -28; the 28 places before the row land, mirrored, behind pixel 99.
        write_word(dst, width, i, mirrored(read_pixels(src, width, width - i * word_bits - word_bits)));
    }
}

}  // namespace

void rotate_bitmap_090(ConstBitmap src, Bitmap dst)
{
    transpose_bitmap(upside_down(src), dst);
    clear_from_byte(dst, word_stride(dst.width));
}

void rotate_bitmap_180(ConstBitmap src, Bitmap dst)
{
    // Must precede the mirroring: for width 100 it clears from byte 12, which also holds pixels 96
    // to 99.
    clear_from_byte(dst, dst.width / 8);
    if (src.empty()) return;
    for (int y = 0; y < src.height; ++y) mirror_row(src.row(src.height - 1 - y), src.width, dst.row(y));
}

void rotate_bitmap_270(ConstBitmap src, Bitmap dst)
{
    // The first source column becomes the bottom row.
    transpose_bitmap(src, upside_down(dst));
    clear_from_byte(dst, word_stride(dst.width));
}

void turn_bitmap(Turn turn, ConstBitmap src, Bitmap dst)
{
    switch (turn) {
        case Turn::counter_clockwise:
            return rotate_bitmap_270(src, dst);
        case Turn::half:
            return rotate_bitmap_180(src, dst);
        case Turn::clockwise:
            return rotate_bitmap_090(src, dst);
    }
}

}  // namespace talmir

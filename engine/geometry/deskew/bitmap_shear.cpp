// Both shears in one pass over the source: 64 pixels are read at the row's offset, and their eight bytes
// dealt out to the rows where their columns end up. White words are skipped.
#include "engine/geometry/deskew/bitmap_shear.h"

#include <utility>

#include "engine/geometry/deskew/bitmap_deskew.h"
#include "engine/geometry/deskew/progress.h"

namespace talmir {
namespace {

void shear_row(BitmapShear shear, Colour ink, ConstBitmap src, int y, Bitmap dst)
{
    const Word paper = solid_word(opposite(ink));
    const int right = shear.right(y);
    const int shift = right % 8;
    Word carried = 0;
    for (int i = 0, words = words_for(src.width + shift); i < words; ++i) {
        const Word pixels = read_word(src.row(y), src.width, i, paper) ^ paper;
        Word rest = std::exchange(carried, pixels << 1 << (word_bits - 1 - shift)) | pixels >> shift;
        for (int byte = right / 8 + i * 8; rest != 0; ++byte, rest <<= 8) {
            dst.row(y + shear.down(byte * 8))[byte] = static_cast<uint8_t>(rest >> (word_bits - 8));
        }
    }
}

}  // namespace

void rotate_bitmap_shear(skew_angle slope, Colour ink, ConstBitmap src, Bitmap dst,
                         skrot_progress_callback callback)
{
    const BitmapShear shear(slope, {src.height, src.width});
    const int row_steps = steps_for(src.height);
    const Progress progress{callback, row_steps + steps_for(dst.stride)};
    for (int y = 0; y < src.height; ++y) {
        if (y % lines_per_step == 0) progress.report(y / lines_per_step);
        if (src.width > 0) shear_row(shear, ink, src, y, dst);
    }
    // Hosts count on steps for the columns too, the first of them told twice.
    progress.report(row_steps);
    for (int step = row_steps; step <= progress.total; ++step) progress.report(step);
}

}  // namespace talmir

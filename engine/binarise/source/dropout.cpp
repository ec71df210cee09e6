/*
 * Walks the black bits of a finished bitmap in step with another pass of the page's rows, so the
 * callback is never called for a white pixel.
 */
#include "engine/binarise/source/dropout.h"

#include "engine/core/raster/bits.h"

namespace talmir {

void bi_apply_dropout(bi_dropout_callback callback, void* context, const PageZone& page, Bitmap bitmap)
{
    page.for_each_row([&](int y, const uint8_t* pixels) {
        uint8_t* row = bitmap.row(y);
        for (int i = 0, words = words_for(bitmap.width); i < words; ++i) {
            // `black` is a copy that loses its lowest set bit each time, so whitening the row does
            // not disturb the walk.
            for (Word black = mirrored(read_word(row, bitmap.width, i)); black; black &= black - 1) {
                const int x = i * word_bits + std::countr_zero(black);
                uint8_t colour[3];
                std::memcpy(colour, pixels + x * sizeof colour, sizeof colour);
                if (callback(context, colour) == 1) set_white(row, x);
            }
        }
    });
}

}  // namespace talmir

// A run starts or ends wherever a pixel differs from its left neighbour. One shift and one XOR find those
// places for 64 pixels, so the cost is a few operations a word and a few more a bound.
#include "engine/core/raster/row_runs.h"

namespace talmir {

int get_row_runs(Colour colour, const uint8_t* row, int start_bit, int length, uint32_t* bounds)
{
    if (length <= 0) return 0;
    const int end = start_bit + length;
    const Word other = solid_word(opposite(colour));
    uint32_t* out = bounds;
    Word skipped = first_pixels(start_bit & 63);
    Word left = 0;

    for (int i = start_bit >> 6, words = words_for(end); i < words; ++i, skipped = 0) {
        const Word wanted = (read_word(row, end, i, other) ^ other) & ~skipped;
        const Word changes = wanted ^ (wanted >> 1 | left << 63);
        left = wanted;
        if (changes == 0) continue;
        // Mirrored, because dropping the lowest set bit is the cheap direction.
        for (Word rest = mirrored(changes); rest != 0; rest &= rest - 1) {
            *out++ = i * word_bits + std::countr_zero(rest);
        }
    }
    if (left & 1) *out++ = end;
    return static_cast<int>(out - bounds);
}

}  // namespace talmir

/*
 * Converts rows to and from sets of 64-pixel words, in which a 1 marks a pixel of the chosen
 * colour, and floods seeds along runs with one pass each way.
 */
#include "engine/cleanup/run_flood.h"

namespace talmir {

void PixelSet::load(const uint8_t* row, Colour colour)
{
    const Word other = solid_word(opposite(colour));
    for (int i = 0, n = words(), width = width_; i < n; ++i) {
        words_[i] = read_word(row, width, i, other) ^ other;
    }
}

void PixelSet::store(uint8_t* row, Colour colour) const
{
    const Word other = solid_word(opposite(colour));
    for (int i = 0, n = words(), width = width_; i < n; ++i) write_word(row, width, i, words_[i] ^ other);
}

void PixelSet::add_ends()
{
    words_.front() |= first_pixels(1);
    // With a width of 70 the last pixel is number 5 of the second word, as 69 % 64 is 5.
    words_.back() |= first_pixels(1) >> (width_ - 1) % word_bits;
}

void PixelSet::flood(const PixelSet& runs)
{
    using enum Direction;
    Word behind = 0;
    for (int i = 0; i < words(); ++i) {
        words_[i] = behind = spread<rightward>(words_[i] | advanced<rightward>(0, behind), runs[i]);
    }
    // Starts from the pixels that the first pass reached; `behind` again carries the flood across
    // word borders.
    behind = 0;
    for (int i = words() - 1; i >= 0; --i) {
        words_[i] = behind = spread<leftward>(words_[i] | advanced<leftward>(0, behind), runs[i]);
    }
}

}  // namespace talmir

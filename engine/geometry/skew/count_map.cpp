// Bits are counted 64 at a time, by adding neighbouring fields of a word until a field spans a cell.
#include "engine/geometry/skew/count_map.h"

#include <algorithm>

#include "engine/core/raster/bits.h"

namespace talmir {
namespace {

int whole_byte_width(ConstBitmap page)
{
    return page.width & ~7;
}

/// Each 2-bit field holds the number of black pixels in its place.
Word pair_counts(Word pixels)
{
    return pixels - (pixels >> 1 & 0x5555555555555555);
}

/// Each 16-bit field holds the number of black pixels that the two words have in its place.
Word cell_counts(Word upper, Word lower)
{
    const auto nibble_counts = [](Word pairs) {
        return (pairs & 0x3333333333333333) + (pairs >> 2 & 0x3333333333333333);
    };
    const Word nibbles = nibble_counts(pair_counts(upper)) + nibble_counts(pair_counts(lower));
    const Word bytes = (nibbles & 0x0F0F0F0F0F0F0F0F) + (nibbles >> 4 & 0x0F0F0F0F0F0F0F0F);
    return (bytes + (bytes >> 8)) & 0x00FF00FF00FF00FF;
}

/// Writes the counts of up to 32 pairs of columns, which make up word `index` of the `band`.
void count_column_pairs(ConstBitmap band, int index, uint16_t* cells)
{
    constexpr int pairs_per_byte = 4;
    Word sums[pairs_per_byte] = {};
    for (int y = 0; y < cell_length; ++y) {
        const Word pairs = pair_counts(read_word(band.row(y), band.width, index));
        for (int k = 0; k < pairs_per_byte; ++k) sums[k] += pairs >> (6 - 2 * k) & 0x0303030303030303;
    }
    const int bytes = std::min(8, band.width / 8 - index * 8);
    for (int byte = 0; byte < bytes; ++byte) {
        for (const Word sum : sums) *cells++ = sum >> (56 - 8 * byte) & 0xFF;
    }
}

/// `inked`, or one more when that is odd and the map has room for it.
int64_t held_count(int64_t inked, int64_t count)
{
    return std::min(count, inked + inked % 2);
}

}  // namespace

CountMap::CountMap(int64_t strips, int64_t strip_length, int64_t inked_strips, int64_t inked_length)
    : strips_(strips),
      strip_length_(strip_length),
      held_strips_(held_count(inked_strips, strips)),
      held_length_(held_count(inked_length, strip_length)),
      cells_(held_strips_ * held_length_)
{}

bool CountMap::uniform() const
{
    // The cells that are not kept are 0, so a map that leaves any out is even only when it is 0 throughout.
    if (cells_.empty()) return true;
    const bool keeps_all = held_strips_ == strips_ && held_length_ == strip_length_;
    const uint16_t tone = keeps_all ? cells_.front() : 0;
    return std::all_of(cells_.begin(), cells_.end(), [tone](uint16_t cell) { return cell == tone; });
}

// Coarse cell (i, k) sums fine strips 2i and 2i + 1 at cells 2k and 2k + 1. A fine map keeps an even count of
// strips, or every strip of an odd count, whose last strip has no partner and is left out; the same holds
// for the cells of a strip. So the whole pairs of kept fine cells make up every coarse cell that can hold
// ink, and each coarse cell beyond them would sum fine cells that are not kept, all 0.
CountMap halve_count_map(const CountMap& fine)
{
    const int64_t pairs = fine.held_strips() / 2, cell_pairs = fine.held_length() / 2;
    CountMap coarse(fine.strips() / 2, fine.strip_length() / 2, pairs, cell_pairs);
    for (int64_t i = 0; i < pairs; ++i) {
        const uint16_t* first = fine.strip(2 * i);
        const uint16_t* second = fine.strip(2 * i + 1);
        uint16_t* sums = coarse.strip(i);
        for (int64_t k = 0; k < cell_pairs; ++k) {
            sums[k] = first[2 * k] + first[2 * k + 1] + second[2 * k] + second[2 * k + 1];
        }
    }
    return coarse;
}

CountMap bitmap_count_map_h(ConstBitmap page)
{
    constexpr int cells_per_word = word_bits / cell_length;
    const int width = whole_byte_width(page);
    // Only the strips of the words that are read can count anything.
    const int64_t rows = page.height / cell_thickness;
    CountMap map(page.stride * 8 / cell_length, rows, int64_t{words_for(width)} * cells_per_word, rows);
    for (int k = 0; k < map.strip_length(); ++k) {
        for (int i = 0, words = words_for(width); i < words; ++i) {
            const Word counts =
                cell_counts(read_word(page.row(2 * k), width, i), read_word(page.row(2 * k + 1), width, i));
            uint16_t* cell = map.strip(i * cells_per_word) + k;
            for (Word rest = counts; rest != 0; rest <<= cell_length, cell += map.held_length()) {
                *cell = rest >> (word_bits - cell_length);
            }
        }
    }
    return map;
}

CountMap bitmap_count_map_v(ConstBitmap page)
{
    constexpr int cells_per_word = word_bits / cell_thickness;
    const int64_t bands = page.height / cell_length;
    page.width = whole_byte_width(page);
    // Only the cells of the words that are read can count anything. Whole words of them are kept, or all
    // that the rows hold: a multiple of 16 either way, so that a strip is summed in whole vectors.
    CountMap map(bands, page.stride * 8 / cell_thickness, bands,
                 int64_t{words_for(page.width)} * cells_per_word);
    for (int strip = 0; strip < map.strips(); ++strip) {
        for (int i = 0, words = words_for(page.width); i < words; ++i) {
            count_column_pairs(page.rows(strip * cell_length, (strip + 1) * cell_length), i,
                               map.strip(strip) + i * cells_per_word);
        }
    }
    return map;
}

}  // namespace talmir

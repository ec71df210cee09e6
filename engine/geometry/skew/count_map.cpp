// Bits are counted 64 at a time, by adding neighbouring fields of a word until a field spans a cell.
#include "engine/geometry/skew/count_map.h"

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

}  // namespace

CountMap halve_count_map(const CountMap& fine)
{
    CountMap coarse(fine.strips() / 2, fine.strip_length() / 2);
    if (coarse.empty()) return coarse;
    for (int64_t i = 0; i < coarse.strips(); ++i) {
        const uint16_t* first = fine.strip(2 * i);
        const uint16_t* second = fine.strip(2 * i + 1);
        uint16_t* sums = coarse.strip(i);
        for (int64_t k = 0; k < coarse.strip_length(); ++k) {
            sums[k] = first[2 * k] + first[2 * k + 1] + second[2 * k] + second[2 * k + 1];
        }
    }
    return coarse;
}

CountMap bitmap_count_map_h(ConstBitmap page)
{
    constexpr int cells_per_word = word_bits / cell_length;
    CountMap map(page.stride * 8 / cell_length, page.height / cell_thickness);
    const int width = whole_byte_width(page);
    for (int k = 0; k < map.strip_length(); ++k) {
        for (int i = 0, words = words_for(width); i < words; ++i) {
            const Word counts =
                cell_counts(read_word(page.row(2 * k), width, i), read_word(page.row(2 * k + 1), width, i));
            int strip = i * cells_per_word;
            for (Word rest = counts; rest != 0; rest <<= cell_length) {
                map.strip(strip++)[k] = rest >> (word_bits - cell_length);
            }
        }
    }
    return map;
}

CountMap bitmap_count_map_v(ConstBitmap page)
{
    constexpr int cells_per_word = word_bits / cell_thickness;
    CountMap map(page.height / cell_length, page.stride * 8 / cell_thickness);
    page.width = whole_byte_width(page);
    for (int strip = 0; strip < map.strips(); ++strip) {
        for (int i = 0, words = words_for(page.width); i < words; ++i) {
            count_column_pairs(page.rows(strip * cell_length, (strip + 1) * cell_length), i,
                               map.strip(strip) + i * cells_per_word);
        }
    }
    return map;
}

}  // namespace talmir

/*
 * Counts differing pixels between two bitmaps a word at a time, and finds the median of nine
 * samples. The plain count is the shifted one with a zero shift.
 */
#include "engine/segment/symbols/measures.h"

namespace talmir {
namespace {

/// Sorts the three rows of a square, then as much of its columns and its diagonal as the centre needs.
constexpr std::pair<int, int> median_network[] = {{1, 2}, {4, 5}, {7, 8}, {0, 1}, {3, 4}, {6, 7}, {1, 2},
                                                  {4, 5}, {7, 8}, {0, 3}, {5, 8}, {4, 7}, {3, 6}, {1, 4},
                                                  {2, 5}, {4, 7}, {4, 2}, {6, 4}, {4, 2}};

Word pixels_at(ConstBitmap frame, int x, int y)
{
    // Rows below the frame read as white, which the extra row of the count relies on.
    return y < frame.height ? read_pixels(frame.row(y), frame.width, x) : 0;
}

}  // namespace

int tm_difference_count(ConstBitmap a, ConstBitmap b)
{
    return tm_difference_count_shifted(a, b, {});
}

int tm_difference_count_shifted(ConstBitmap a, ConstBitmap b, Offset shift)
{
    // Only one side skips pixels in each direction: dx = -1 starts `a` at column 1 and `b` at
    // column 0.
    const Offset in_a{std::max(-shift.dx, 0), std::max(-shift.dy, 0)};
    const Offset in_b{std::max(shift.dx, 0), std::max(shift.dy, 0)};
    const int rows = std::min(a.height - in_a.dy, b.height - in_b.dy) + 1;
    // Widths of 40 and 70 give 8 + 4 bytes, so 96 columns; the second word then counts only its
    // first 32.
    const int columns = 8 * static_cast<int>(word_stride(std::min(a.width, b.width)) + sizeof(uint32_t));

    int count = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; x += word_bits) {
            const Word differing =
                pixels_at(a, x + in_a.dx, y + in_a.dy) ^ pixels_at(b, x + in_b.dx, y + in_b.dy);
            count += std::popcount(differing & first_pixels(columns - x));
        }
    }
    return count;
}

uint8_t median_of_nine(std::span<uint8_t, 9> values)
{
    // The exchanges depend on their order. In pairs such as {4, 2} the smaller value goes to the
    // higher index.
    for (const auto& [low, high] : median_network) {
        if (values[low] > values[high]) std::swap(values[low], values[high]);
    }
    return values[4];
}

}  // namespace talmir

// The vector loops of the layer stage. A pixel has 1 or 3 `channels`.
#pragma once

#include <cstddef>
#include <cstdint>

namespace talmir {

/// Sums with an entry for each column: a row of pixel counts, then one for each channel, `pitch` apart.
struct SumRows {
    uint16_t* counts;
    ptrdiff_t pitch;

    uint16_t* channel(int c) const { return counts + (c + 1) * pitch; }
};

enum class Sign { plus, minus };

/// Adds to `sums`, or takes from them, the pixels whose `chosen` byte is 255. The other bytes are 0.
void accumulate_row(Sign sign, int channels, const uint8_t* pixels, const uint8_t* chosen, int width,
                    SumRows sums);

/// Each of `width` results is the sum of the `length` values from its own position on.
void sum_stretches(const uint16_t* values, int length, int width, uint16_t* sums);

/// Writes the truncated means of `width` blocks of 2 x 2 pixels.
void halve_rows(int channels, const uint8_t* top, const uint8_t* bottom, int width, uint8_t* out);

/// Weighs `count` bytes of two rows together. The weights are below 2^15.
void mix_rows(const uint8_t* top, const uint8_t* bottom, int top_weight, int bottom_weight, int count,
              int32_t* out);

/// Writes the first and the lowest channel of each colour pixel.
void first_and_lowest(const uint8_t* pixels, int width, uint8_t* first, uint8_t* lowest);

}  // namespace talmir

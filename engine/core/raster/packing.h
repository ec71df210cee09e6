// Rows of grey bytes to rows of bits, and back.
#pragma once

#include <cstdint>

namespace talmir {

/// Makes a pixel black where its grey value is below `threshold`, which may be anything: 0 or less
/// blackens nothing, 256 or more everything. Writes (width + 7) / 8 bytes; the last bits are white.
void pack_below(const uint8_t* grey, int width, int threshold, uint8_t* bits);

/// The same with a threshold for each pixel.
void pack_below(const uint8_t* grey, int width, const uint8_t* thresholds, uint8_t* bits);

/// Writes `black` for each black pixel of `bits` and `white` for the others.
void expand_bits(const uint8_t* bits, int width, uint8_t black, uint8_t white, uint8_t* grey);

}  // namespace talmir

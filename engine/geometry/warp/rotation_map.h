// Where each pixel of a rotated page comes from. The centres of the two pages coincide, and a pixel is
// mapped back in fixed point; the top four bits of the fraction weigh the four source pixels around it.
#pragma once

#include <cstdint>

#include "engine/core/raster/views.h"

namespace talmir {

inline constexpr int place_bits = 14;
inline constexpr int phase_bits = 4;
inline constexpr int phases = 1 << phase_bits;
inline constexpr int phase_shift = place_bits - phase_bits;

/// A place in the source, with `place_bits` of fraction.
struct Place {
    int64_t x, y;
};

struct RotationMap {
    int sine, cosine;  ///< With `place_bits` of fraction.
    Place origin;      ///< Of the destination's top left pixel.
    Rect inside;       ///< The source pixels that have a right and a lower neighbour.

    Place at(int x, int y) const
    {
        return {origin.x + int64_t{cosine} * x + int64_t{sine} * y,
                origin.y - int64_t{sine} * x + int64_t{cosine} * y};
    }
};

/// The pixels that map outside become white, and so does the padding. The rows of `dst` have room for whole
/// 32-bit words.
void resample_rotated(const RotationMap& map, ConstBitmap src, Bitmap dst);

/// For pixels of 1, 3 or 4 bytes; the widths of the views count bytes. The pixels that map outside get the
/// `background`.
void resample_rotated(const RotationMap& map, int pixel_size, const uint8_t* background, ConstGrey src,
                      Grey dst);

}  // namespace talmir

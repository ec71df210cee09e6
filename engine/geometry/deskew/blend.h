// Moving pixels by a fraction of their size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace talmir {

/// The pixel size at which a pixel is three channels of 5 bits, high byte first. At any other size each
/// byte is a channel.
inline constexpr int packed_pixel_size = 2;

/// The weight that stands for a whole pixel.
constexpr int weight_unit(int pixel_size)
{
    return pixel_size == packed_pixel_size ? 32 : 256;
}

/// Makes each channel p - p w / unit + q w / unit, where p is from `own`, q from `behind`, and w is from
/// `weights`, which has one for each byte. `out` overlaps none of them.
void blend_pixels(int pixel_size, const uint8_t* own, const uint8_t* behind, const uint8_t* weights,
                  ptrdiff_t bytes, uint8_t* out);

}  // namespace talmir

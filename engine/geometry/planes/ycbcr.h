// Rows of R, G, B pixels to rows of Y, Cr and Cb, and back: the full-range transform of JFIF, in fixed
// point with 16 fraction bits.
#pragma once

#include <array>
#include <cstdint>

namespace talmir {

/// A row of Y, one of Cr and one of Cb.
using ChannelRows = std::array<uint8_t*, 3>;
using ConstChannelRows = std::array<const uint8_t*, 3>;

/// The two ways back to green, whose results can differ by a level or two.
enum class Green {
    from_luma,    ///< What is left of Y when the unclamped red and blue are taken out.
    from_chroma,  ///< Y less a weighted sum of Cr and Cb.
};

void rgb_to_ycbcr_row(const uint8_t* rgb, int width, ChannelRows ycbcr);
void ycbcr_to_rgb_row(Green green, ConstChannelRows ycbcr, int width, uint8_t* rgb);

// These two keep Y, Cr and Cb in the three bytes of each pixel.
void rgb_to_ycbcr_row_inplace(uint8_t* pixels, int width);
void ycbcr_to_rgb_row_inplace(Green green, uint8_t* pixels, int width);

}  // namespace talmir

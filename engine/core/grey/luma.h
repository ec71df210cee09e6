// Colour to grey, by the library's two formulas.
#pragma once

#include <cstdint>

namespace talmir {

enum class Luma {
    thousandths,  ///< (299 R + 587 G + 114 B) / 1000
    fixed_point,  ///< (19595 R + 38470 G + 7471 B) >> 16
};

constexpr uint8_t luma(Luma formula, int red, int green, int blue)
{
    return static_cast<uint8_t>(formula == Luma::thousandths
                                    ? (299 * red + 587 * green + 114 * blue) / 1000
                                    : (19595 * red + 38470 * green + 7471 * blue) >> 16);
}

/// The bytes of a colour pixel in memory order; the x is ignored.
enum class ChannelOrder { rgb, bgr, xrgb };

/// What a host's row reader delivers, by the numbers of the interface.
enum class PixelKind : int32_t { grey = 1, bgr = 2, rgb = 3 };

constexpr bool is_valid(PixelKind kind)
{
    return kind >= PixelKind::grey && kind <= PixelKind::rgb;
}

/// For the two colour kinds.
constexpr ChannelOrder order_of(PixelKind kind)
{
    return kind == PixelKind::bgr ? ChannelOrder::bgr : ChannelOrder::rgb;
}

/// The size of a colour pixel, and which of its bytes holds each channel.
struct ColourLayout {
    int size, red, green, blue;
};

constexpr ColourLayout layout_of(ChannelOrder order)
{
    constexpr ColourLayout layouts[] = {{3, 0, 1, 2}, {3, 2, 1, 0}, {4, 1, 2, 3}};
    return layouts[static_cast<int>(order)];
}

/// Writes the grey value of each of `width` pixels. `grey` may be `pixels`.
void luma_row(Luma formula, ChannelOrder order, const uint8_t* pixels, int width, uint8_t* grey);

}  // namespace talmir

#pragma once

#include <algorithm>
#include <cstdint>

namespace common {

/// A colour, with its bytes in the order of an RGB row.
struct RgbPixel {
    uint8_t red = 0, green = 0, blue = 0;

    bool operator==(const RgbPixel&) const = default;
};

/// The pixel value 0xRRGGBB.
constexpr uint32_t pack_rgb(const RgbPixel& colour)
{
    return colour.red << 16 | colour.green << 8 | colour.blue;
}

constexpr RgbPixel unpack_rgb(uint32_t value)
{
    return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

/// Applies `combine` to each of the three channels.
template <class Combine>
constexpr RgbPixel per_channel(RgbPixel a, RgbPixel b, Combine combine)
{
    return {static_cast<uint8_t>(combine(a.red, b.red)), static_cast<uint8_t>(combine(a.green, b.green)),
            static_cast<uint8_t>(combine(a.blue, b.blue))};
}

/// Each channel saturates at 255.
constexpr RgbPixel operator+(RgbPixel a, RgbPixel b)
{
    return per_channel(a, b, [](int x, int y) { return std::min(x + y, 255); });
}

}  // namespace common

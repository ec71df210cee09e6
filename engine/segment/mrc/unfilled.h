// How a layer under construction tells the pixels that still need a colour.
#pragma once

#include <cstdint>

namespace talmir {

/// A pixel with this in every channel has no colour yet.
inline constexpr uint8_t unfilled = 255;
/// What stands in for that value in a real colour.
inline constexpr uint8_t brightest_filled = 254;

}  // namespace talmir

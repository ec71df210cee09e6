#pragma once

#include <cstdint>

namespace talmir {

/// What the edge detector does about a faint page. Other values act as `none`.
enum class Normalisation : uint8_t { none = 0, stretch_magnitudes = 1, lower_levels = 2 };

/// The settings of the gradient method. Each stage works on a copy of its own.
struct GradlParams {
    bool fill_mean = false;
    uint8_t internal_gaussian_smoothing = 0;
    uint8_t delta1 = 0;  ///< The contrast at which an edge starts.
    uint8_t delta2 = 0;  ///< The contrast down to which it is followed.
    uint8_t black1 = 0;  ///< The level of the dark fill.
    uint8_t black2 = 0;  ///< The floor of the block thresholds.
    Normalisation normalize_magnitude = Normalisation::none;
};

}  // namespace talmir

// The imperfections that the renderers add to glyphs and lines.
#pragma once

#include "common/image/basic_image.h"
#include "common/text/fonts/font_context.h"

namespace common {

/// As it starts, it changes nothing.
struct PrintEffects {
    bool bold = false;  ///< One pixel more on each side of every stroke, and of the image.
    // For `add_pixel_noise`.
    int noise_reach = 0;
    double noise_amount = 0;
    double blur_sigma = 0;
    double ink_factor = 1;  ///< For `adjust_ink_ratio`.
};

void apply_bold_and_noise(BasicImage& bitonal, const PrintEffects& effects);

/// The white that a blur adds on every side.
int blur_margin(double sigma);

/// Blurs inside that margin and binarises again. Returns null when no ink is left, and `bitonal` itself for a
/// sigma of 0.
SharedImage apply_blur(SampleFromFontsExtractor& fonts, SharedImage bitonal, double sigma);

}  // namespace common

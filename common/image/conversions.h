// Conversions between pixel types. Each throws, with nothing changed, when its source has another type than
// the one that it converts, or when memory runs out.
#pragma once

#include "common/image/basic_image.h"

namespace common {

// These leave the resolutions of `target` as they were.
void grey_from_bitonal(BasicImage& target, const Image& source);
void grey_from_rgb_average(BasicImage& target, const Image& source);
void grey_from_rgb_luma(BasicImage& target, const Image& source);
void rgb_from_grey(BasicImage& target, const Image& source);

inline void assign_from_image(BasicImage& target, const Image& source)
{
    target.assign_from_image(source);
}

// The in-place conversions need a `BasicImage`. These three set its resolutions to 300 dpi.
void to_grey_in_place(Image& bitonal);
void colour_to_grey_in_place(Image& rgb, bool luma);
void to_colour_in_place(Image& grey);

// These two keep the resolutions, and leave the padding white.
/// Pixels up to and including `threshold` become black.
void threshold_to_bitonal_in_place(Image& grey, int threshold);
/// Pixels other than 0 become black.
void nonzero_to_bitonal_in_place(Image& grey);

/// The image stays grey: pixels below `threshold` become 0 and the others 255, or the reverse with `invert`.
void threshold_grey_in_place(Image& grey, uint8_t threshold, bool invert);

}  // namespace common

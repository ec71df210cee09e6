// Gradient features of glyph images. Results are grey, with the size and resolutions of the first input.
// Angles run from the x axis towards the y axis, so clockwise, and a value beyond a byte keeps its low eight
// bits.
//
// Where two images are taken, a second one that is smaller than the first throws a `const char*`.
#pragma once

#include <utility>
#include <vector>

#include "common/image/basic_image.h"

namespace common {

/// How steeply the image brightens in one direction, by forward differences; 0 where it darkens, and in the
/// last row and column.
SharedImage emboss_image(const Image& image, double degrees);

/// The same by central differences, for `n` directions spread evenly from 0 degrees.
std::vector<SharedImage> directional_gradient_images(const Image& grey, int n);

/// Gives `angles` a column for each x and an entry in it for each y; new entries are -1. Those off the border
/// become the direction of the gradient in whole degrees, or -1 where it has none. Unless a gradient is
/// vertical, it has the same angle as its opposite.
void gradient_angle_map(const Image& image, std::vector<std::vector<int32_t>>& angles);

using ImagePair = std::pair<SharedImage, SharedImage>;

/// Returns the magnitude and the angle, in 256ths of a turn. `offset` is the pixel value of a gradient of 0.
ImagePair gradient_to_polar(const Image& gx, const Image& gy, int offset);
/// Returns the x and the y component.
ImagePair polar_to_gradient(const Image& magnitude, const Image& angle, int offset);

/// `a` minus `b`, or 0 where that is negative.
SharedImage subtract_images(const Image& a, const Image& b);

}  // namespace common

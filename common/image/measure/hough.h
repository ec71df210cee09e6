// The Hough transform for straight lines.
#pragma once

#include <vector>

#include "common/image/image.h"

namespace common {

/// Resizes `votes` to `angles` rows of `radii`, and adds to what it holds. Each pixel that is not 0 votes
/// once in each row. The angles divide a half turn. The radii divide the image's diagonal, with the image's
/// centre in the middle.
void hough_transform(const Image& image, std::vector<uint32_t>& votes, int angles, int radii);

/// Chooses 360 angles, and one radius for each pixel of the diagonal.
void hough_transform_default(const Image& image, std::vector<uint32_t>& votes, int* angles, int* radii);

}  // namespace common

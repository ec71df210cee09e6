// 3 x 3 morphology of bitonal images, in place. All is white outside the image, and its padding stays.
#pragma once

#include "common/image/image.h"

namespace common {

void dilate_bitonal_3x3(Image& image);
void erode_bitonal_3x3(Image& image);

/// Enlarges a `BasicImage` by one pixel on every side, and dilates it into the new room.
void add_one_pixel_border(Image& image);

}  // namespace common

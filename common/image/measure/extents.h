// The rectangle that holds the black pixels. Its maximum corner lies one past the last of them. A horizontal
// extent writes only the columns of `box`, and a vertical one only the rows. Without black the result is
// false and `box` stays as it was.
#pragma once

#include "common/image/image.h"
#include "common/image/point.h"

namespace common {

// For bitonal images.
bool black_bounding_box(const Image& image, Box2d& box);
bool black_vertical_extent(const Image& image, Box2d& box);
/// The exception: always true. Without black the maximum is 0 and the minimum the width.
bool black_horizontal_extent(const Image& image, Box2d& box);

// For any image: a pixel of value 1 is black.
bool black_bounding_box_generic(const Image& image, Box2d& box);
bool black_vertical_extent_generic(const Image& image, Box2d& box);
bool black_horizontal_extent_generic(const Image& image, Box2d& box);

}  // namespace common

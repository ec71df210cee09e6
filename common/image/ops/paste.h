// Placing one image on another. The source's top left pixel lands at `position`, truncated toward zero.
// Only the pixels that then lie in both images are read or written.
#pragma once

#include "common/image/image.h"
#include "common/image/point.h"

namespace common {

// Both images are bitonal.
void or_paste_image(Image& destination, const Image& source, const Point2d& position);
void and_paste_image(Image& destination, const Image& source, const Point2d& position);

/// Copies the source's values: row by row when both images are grey or both RGB, otherwise one by one.
void paste_image(Image& destination, const Image& source, const Point2d& position);
void copy_paste_image(Image& destination, const Image& source, const Point2d& position);

/// Writes `colour` wherever the value of `mask` is not 0.
void paint_through_mask(Image& destination, const Image& mask, const Point2d& position, uint32_t colour);

// The destination's type chooses the rule. RGB takes the grey rule for each channel.
/// Bitonal d OR s; grey min(d + s, 255).
void add_paste_image(Image& destination, const Image& source, const Point2d& position);
/// Bitonal d AND s; grey max(d, s).
void intersect_paste_image(Image& destination, const Image& source, const Point2d& position);
/// Bitonal d AND NOT s; grey max(d - s, 0).
void subtract_paste_image(Image& destination, const Image& source, const Point2d& position);

/// Black where the values differ and white where they agree. An RGB destination does not change.
void difference_paste_image(Image& destination, const Image& source, const Point2d& position);

}  // namespace common

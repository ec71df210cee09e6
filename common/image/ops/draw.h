// Rectangles and lines. Coordinates are truncated toward zero, and what falls outside the image is skipped.
#pragma once

#include "common/image/image.h"
#include "common/image/point.h"

namespace common {

/// The outline, with both corners.
void draw_rectangle(Image& image, const Box2d& box, uint32_t colour);

/// Replaces `from` by `to` inside the box, whose maximum is excluded, then draws the outline without the
/// maximum corner.
void draw_filled_rectangle(Image& image, const Box2d& box, uint32_t colour, uint32_t from, uint32_t to);

/// Bresenham's line, with both ends.
void draw_line(Image& image, const Point2d& p0, const Point2d& p1, uint32_t colour);

/// Parallel lines side by side. Between equal points only a thickness of 1 draws anything.
void draw_thick_line(Image& image, const Point2d& p0, const Point2d& p1, uint32_t colour, int thickness);

}  // namespace common

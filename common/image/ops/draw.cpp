#include "common/image/ops/draw.h"

#include <cmath>

#include "common/image/ops/arithmetic.h"

namespace common {
namespace {

using talmir::Rect;

/// The pixels from the box's minimum corner up to `end`, which is whole and excluded.
Rect pixels_of(const Image& image, const Box2d& box, Point2d end)
{
    return intersected(image.bounds(),
                       {truncated(box.min.x), truncated(end.x), truncated(box.min.y), truncated(end.y)});
}

/// Draws those edges of `box` that lie in the image, as far as `extent` reaches.
void draw_edges(Image& image, const Box2d& box, Rect extent, uint32_t colour)
{
    const auto paint = [&](int x, int y) { image.set_pixel(x, y, colour); };
    for (const Point2d corner : {box.min, box.max}) {
        const int x = truncated(corner.x), y = truncated(corner.y);
        if (corner.x >= 0 && x < image.width()) for_each_position({x, x + 1, extent.y0, extent.y1}, paint);
        if (corner.y >= 0 && y < image.height()) for_each_position({extent.x0, extent.x1, y, y + 1}, paint);
    }
}

/// A walk over the pixels between two points.
struct LineWalk {
    LineWalk(Point2d from, Point2d to)
        : x(truncated(from.x)),
          y(truncated(from.y)),
          end_x(truncated(to.x)),
          end_y(truncated(to.y)),
          dx(std::abs(int64_t{end_x} - x)),
          dy(std::abs(int64_t{end_y} - y)),
          error(2 * (dx - dy))
    {}

    bool arrived() const { return x == end_x && y == end_y; }
    bool due_in_x() const { return error > -dy; }
    bool due_in_y() const { return error < dx; }

    void step_x()
    {
        error -= 2 * dy;
        x += x < end_x ? 1 : -1;
    }

    void step_y()
    {
        error += 2 * dx;
        y += y < end_y ? 1 : -1;
    }

    int x, y, end_x, end_y;
    int64_t dx, dy, error;
};

}  // namespace

void draw_rectangle(Image& image, const Box2d& box, uint32_t colour)
{
    draw_edges(image, box, pixels_of(image, box, {std::floor(box.max.x) + 1, std::floor(box.max.y) + 1}),
               colour);
}

void draw_filled_rectangle(Image& image, const Box2d& box, uint32_t colour, uint32_t from, uint32_t to)
{
    const Rect inside = pixels_of(image, box, {std::ceil(box.max.x), std::ceil(box.max.y)});
    replace_pixel_value(image, from, to, inside);
    draw_edges(image, box, inside, colour);
}

void draw_line(Image& image, const Point2d& p0, const Point2d& p1, uint32_t colour)
{
    const Rect bounds = image.bounds();
    for (LineWalk walk(p0, p1);;) {
        if (bounds.contains(walk.x, walk.y)) image.set_pixel(walk.x, walk.y, colour);
        if (walk.arrived()) return;
        const bool in_x = walk.due_in_x(), in_y = walk.due_in_y();
        if (in_x) walk.step_x();
        if (in_y && !walk.arrived()) walk.step_y();
    }
}

void draw_thick_line(Image& image, const Point2d& p0, const Point2d& p1, uint32_t colour, int thickness)
{
    if (thickness == 1) return draw_line(image, p0, p1, colour);
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) return;

    // The offsets cross the line one axis at a time, so that the band has no holes.
    const Point2d across{dy * thickness / length, -dx * thickness / length};
    const Point2d first{std::trunc(across.x * 0.5), std::trunc(across.y * 0.5)};
    LineWalk offset(first, {first.x - across.x, first.y - across.y});
    const auto draw_strand = [&] {
        draw_line(image, {p0.x + offset.x, p0.y + offset.y}, {p1.x + offset.x, p1.y + offset.y}, colour);
    };
    while (!offset.arrived()) {
        if (offset.due_in_x()) {
            draw_strand();
            offset.step_x();
        }
        if (offset.due_in_y() && !offset.arrived()) {
            draw_strand();
            offset.step_y();
        }
    }
}

}  // namespace common

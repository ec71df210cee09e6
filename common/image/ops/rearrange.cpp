#include "common/image/ops/rearrange.h"

#include "common/image/ops/paste.h"

namespace common {
namespace {

using talmir::Axis;
using talmir::Rect;

ImageFormat turned_format(const Image& source)
{
    return format_of(source).sized(source.width(), source.height());
}

SharedImage cut_out(const Image& source, Rect area)
{
    return share(generated_image(format_of(source).sized(area.height(), area.width()),
                                 [&](int x, int y) { return source.get_pixel(area.x0 + x, area.y0 + y); }));
}

std::vector<SharedImage> strips_along(Axis axis, const Image& source, int n)
{
    Rect area = source.bounds();
    int& start = axis == Axis::horizontal ? area.x0 : area.y0;
    int& end = axis == Axis::horizontal ? area.x1 : area.y1;
    const int size = end;
    std::vector<SharedImage> strips;
    for (int k = 0; k < n; ++k, start = end) {
        end = start + size / n + (k < size % n);
        strips.push_back(cut_out(source, area));
    }
    return strips;
}

}  // namespace

SharedImage rotate_counter_clockwise(const Image& source)
{
    const int last = source.width() - 1;
    return share(
        generated_image(turned_format(source), [&](int x, int y) { return source.get_pixel(last - y, x); }));
}

SharedImage rotate_clockwise(const Image& source)
{
    const int last = source.height() - 1;
    return share(
        generated_image(turned_format(source), [&](int x, int y) { return source.get_pixel(y, last - x); }));
}

SharedImage rotate_quarter_turns(const Image& source, uint32_t turns)
{
    switch (turns) {
        case 1:
            return rotate_counter_clockwise(source);
        case 2:
            return rotate_counter_clockwise(*rotate_counter_clockwise(source));
        case 3:
            return rotate_clockwise(source);
        default:
            return share(BasicImage(source));
    }
}

void shift_image(Image& image, ShiftDirection direction, int n)
{
    using enum ShiftDirection;
    throw_unless(direction <= none, "direction: wrong parameter.");
    if (direction == none) return;

    const double dx = direction == left ? -1.0 * n : direction == right ? n : 0;
    const double dy = direction == up ? -1.0 * n : direction == down ? n : 0;
    const uint32_t white = white_of(image.type());
    BasicImage shifted = generated_image(format_of(image), [&](int, int) { return white; });
    paste_image(shifted, image, {dx, dy});
    copy_paste_image(image, shifted, {});
}

void split_into_columns(const Image& source, std::vector<SharedImage>& parts, int n)
{
    throw_unless(n >= 1, "split_into_columns: n must be at least 1");
    parts = strips_along(Axis::horizontal, source, n);
}

void split_into_rows(const Image& source, std::vector<SharedImage>& parts, int n)
{
    throw_unless(n >= 1, "split_into_rows: n must be at least 1");
    parts = strips_along(Axis::vertical, source, n);
}

}  // namespace common

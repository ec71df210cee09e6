#include "common/text/glyphs/degradations.h"

#include <cmath>

#include "common/image/filters/convolution.h"
#include "common/image/ops/black_ratio.h"
#include "common/image/ops/draw.h"

namespace common {
namespace {

constexpr uint8_t grey_black = 0, grey_white = 255;

bool has_interior(const Image& image)
{
    return image.width() >= 3 && image.height() >= 3;
}

uint8_t clamped_grey(int value)
{
    return static_cast<uint8_t>(std::clamp<int>(value, grey_black, grey_white));
}

struct Position {
    int x, y;

    Point2d point() const { return {static_cast<double>(x), static_cast<double>(y)}; }
};

/// Random positions inside an area.
class Scatter {
public:
    Scatter(talmir::Rect area, int row_seed)
        : columns_(area.x0, area.x1 - 1, 0), rows_(area.y0, area.y1 - 1, row_seed)
    {}

    template <class Visit>
    void visit(double times, Visit at)
    {
        for (int left = truncated(times); left > 0; --left) at(columns_.draw(), rows_.draw());
    }

private:
    RandomRange columns_, rows_;
};

bool is_ink(const Image& bitonal, Position p)
{
    return bitonal.bounds().contains(p.x, p.y) && bitonal.get_pixel(p.x, p.y) != 0;
}

/// A search that went out from an edge pixel along (i, j), and met `ink` after `steps` steps back.
struct Gap {
    int i, j, length, steps;
    Position ink;
};

/// Each search starts `length` pixels away on the diagonal, and runs back against its direction.
template <class Draw>
void for_each_gap(const Image& bitonal, int x, int y, RandomRange& lengths, Draw draw)
{
    if (!is_ink(bitonal, {x, y})) return;
    for (const auto& [i, j] : {std::pair{-1, 0}, {0, -1}, {0, 1}, {1, 0}}) {
        if (is_ink(bitonal, {x + i, y + j})) continue;
        const int length = lengths.draw();
        const int diagonal = length * (i + j);
        for (int steps = 0; steps < 2 * length; ++steps) {
            const Position candidate{x + diagonal - steps * i, y + diagonal - steps * j};
            if (!is_ink(bitonal, candidate)) continue;
            draw(Gap{i, j, length, steps, candidate});
            break;
        }
    }
}

/// Whether the pixel at `centre` sticks out of an edge into the colour `other`: three of its sides have that
/// colour, and so has a corner beside the middle one of them.
bool is_jag(const uint8_t* centre, ptrdiff_t stride, uint8_t other)
{
    const auto has = [&](ptrdiff_t offset) { return centre[offset] == other; };
    for (const auto& [ahead, aside] :
         {std::pair<ptrdiff_t, ptrdiff_t>{-stride, 1}, {stride, 1}, {-1, stride}, {1, stride}}) {
        if (has(ahead) && has(aside) && has(-aside) && !has(-ahead)) {
            return has(ahead + aside) || has(ahead - aside);
        }
    }
    return false;
}

bool is_pinhole(const uint8_t* centre, ptrdiff_t stride)
{
    return (centre[-stride] | centre[stride] | centre[-1] | centre[1]) == grey_black;
}

uint8_t smoothed(const uint8_t* centre, ptrdiff_t stride)
{
    if (*centre == grey_black && is_jag(centre, stride, grey_white)) return grey_white;
    if (*centre == grey_white && (is_pinhole(centre, stride) || is_jag(centre, stride, grey_black))) {
        return grey_black;
    }
    return *centre;
}

}  // namespace

void add_pixel_noise(Image& image, int reach, double amount)
{
    const talmir::Rect targets{1, image.width(), 1, image.height()};
    RandomRange displacements(-reach, reach, 0);
    Scatter(image.bounds(), 1).visit(image.area() * amount, [&](int x, int y) {
        const Position to{x + displacements.draw(), y + displacements.draw()};
        if (targets.contains(to.x, to.y)) image.set_pixel(to.x, to.y, image.get_pixel(x, y));
    });
}

SharedImage adjust_ink_ratio(const Image& image, double factor, int method)
{
    constexpr double tolerance = 0.01;
    BasicImage copy(image);
    if (const int black = count_black_pixels(image)) {
        const double ratio = black / image.area();
        black_ratio_pass(copy, factor < 1 ? ratio * factor : 1 - (1 - ratio) / factor, tolerance, method);
    }
    return share(std::move(copy));
}

void add_grey_noise(Image& grey, double amount, double spread)
{
    if (!has_interior(grey)) return;
    RandomRange changes(truncated(-spread), truncated(spread), 2);
    Scatter(grey.bounds(), 1).visit(grey.area() * amount, [&](int x, int y) {
        grey.set_pixel(x, y, clamped_grey(static_cast<int>(grey.get_pixel(x, y)) + changes.draw()));
    });
}

void apply_radial_gain(Image& grey, Lighting far, Lighting near)
{
    throw_unless(grey.type() == ImageType::grey, "apply_radial_gain: the image must be grey");
    const auto distance_of = [](double x, double y) { return std::sqrt(x * x + y * y); };
    const talmir::Grey pixels = grey.grey();
    const double diagonal = distance_of(pixels.width, pixels.height);
    for_each_position(pixels.bounds(), [&](int x, int y) {
        const double distance = distance_of(x, y);
        const auto blend = [&](double a, double b) {
            return ((diagonal - distance) * a + distance * b) / diagonal;
        };
        uint8_t& pixel = pixels.row(y)[x];
        pixel = clamped_grey(truncated(pixel * blend(near.gain, far.gain) + blend(near.offset, far.offset)));
    });
}

void roughen_edges(Image& bitonal, double amount)
{
    constexpr int longest_gap = 4;
    constexpr double cuts_per_bridge = 0.25;
    if (!has_interior(bitonal)) return;
    Scatter scatter(bitonal.bounds().grown(-1), 0);
    RandomRange lengths(1, longest_gap, 0);
    const double bridges = bitonal.area() * amount;
    scatter.visit(bridges, [&](int x, int y) { bridge_edge_gap(bitonal, x, y, lengths); });
    scatter.visit(bridges * cuts_per_bridge, [&](int x, int y) { cut_edge_gap(bitonal, x, y, lengths); });
}

void bridge_edge_gap(Image& bitonal, int x, int y, RandomRange& lengths)
{
    for_each_gap(bitonal, x, y, lengths, [&](const Gap& gap) {
        const int across = gap.length * (gap.i - gap.j);
        const Position from{x + across + gap.steps * gap.j, y - across + gap.steps * gap.i};
        const Position to{from.x + (gap.ink.x - x) / 2, from.y + (gap.ink.y - y) / 2};
        draw_line(bitonal, from.point(), to.point(), 1);
    });
}

void cut_edge_gap(Image& bitonal, int x, int y, RandomRange& lengths)
{
    constexpr int thickness = 2;
    for_each_gap(bitonal, x, y, lengths, [&](const Gap& gap) {
        const Position halfway{(x + gap.ink.x) / 2, (y + gap.ink.y) / 2};
        draw_thick_line(bitonal, Position{x, y}.point(), halfway.point(), 0, thickness);
    });
}

SharedImage smooth_jaggies(const Image& image)
{
    throw_unless(image.type() == ImageType::grey || image.type() == ImageType::bitonal,
                 "smooth_jaggies: the image must be grey or bitonal");
    const BasicImage source = grey_with_margin(image, 0, 0);
    BasicImage result(source);
    const talmir::ConstGrey from = source.grey();
    const talmir::Grey to = result.grey();
    for_each_position(from.bounds().grown(-1),
                      [&](int x, int y) { to.row(y)[x] = smoothed(from.row(y) + x, from.stride); });
    return share(std::move(result));
}

}  // namespace common

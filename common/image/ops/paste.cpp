#include "common/image/ops/paste.h"

#include <functional>

#include "common/image/errors.h"
#include "common/image/rgb_pixel.h"
#include "engine/core/raster/bits.h"

namespace common {
namespace {

/// Where a source lies on a destination.
struct Placement {
    Placement(const Image& destination, const Image& source, Point2d position)
        : x(std::clamp(truncated(position.x), -source.width(), destination.width())),
          y(std::clamp(truncated(position.y), -source.height(), destination.height())),
          overlap{std::max(x, 0), clipped_end(x, source.width(), destination.width()), std::max(y, 0),
                  clipped_end(y, source.height(), destination.height())}
    {
        if (overlap.empty()) overlap = {};
    }

    static int clipped_end(int64_t start, int size, int limit)
    {
        return std::min<int64_t>(start + size, limit);
    }

    int x, y;
    talmir::Rect overlap;  ///< In the destination.
};

template <class Combine>
void paste_bits(Image& destination, const Image& source, Point2d position, Combine combine)
{
    const Placement at(destination, source, position);
    for (int y = at.overlap.y0; y < at.overlap.y1; ++y) {
        talmir::combine_span(destination.row(y), destination.first_pixel_bit_offset() + at.overlap.x0,
                             source.row(y - at.y), source.first_pixel_bit_offset() + at.overlap.x0 - at.x,
                             at.overlap.width(), combine);
    }
}

template <class Rule>
void paste_values(Image& destination, const Image& source, Point2d position, Rule rule)
{
    const Placement at(destination, source, position);
    for_each_position(at.overlap, [&](int x, int y) {
        destination.set_pixel(x, y, rule(destination.get_pixel(x, y), source.get_pixel(x - at.x, y - at.y)));
    });
}

/// Applies `on_bits` to a bitonal destination, and `on_levels`, clamped to a byte, to any other.
template <class OnBits, class OnLevels>
void paste_by_type(Image& destination, const Image& source, Point2d position, OnBits on_bits,
                   OnLevels on_levels)
{
    const auto level = [&](int d, int s) { return std::clamp(on_levels(d, s), 0, 255); };
    const ImageType type = destination.type();
    paste_values(destination, source, position, [&](uint32_t d, uint32_t s) -> uint32_t {
        if (type == ImageType::bitonal) return on_bits(d, s);
        if (type == ImageType::grey) return level(d, s);
        return pack_rgb(per_channel(unpack_rgb(d), unpack_rgb(s), level));
    });
}

}  // namespace

void or_paste_image(Image& destination, const Image& source, const Point2d& position)
{
    throw_unless(both_are(ImageType::bitonal, destination, source),
                 "or_paste_image: the images must be bitonal");
    paste_bits(destination, source, position, std::bit_or());
}

void and_paste_image(Image& destination, const Image& source, const Point2d& position)
{
    throw_unless(both_are(ImageType::bitonal, destination, source),
                 "and_paste_image: the images must be bitonal");
    paste_bits(destination, source, position, std::bit_and());
}

void paste_image(Image& destination, const Image& source, const Point2d& position)
{
    const bool grey = both_are(ImageType::grey, destination, source);
    if (!grey && !both_are(ImageType::rgb, destination, source)) {
        return copy_paste_image(destination, source, position);
    }

    const ptrdiff_t size = grey ? 1 : 3;
    const Placement at(destination, source, position);
    for (int y = at.overlap.y0; y < at.overlap.y1; ++y) {
        std::memmove(destination.row(y) + size * at.overlap.x0,
                     source.row(y - at.y) + size * (at.overlap.x0 - at.x), size * at.overlap.width());
    }
}

void copy_paste_image(Image& destination, const Image& source, const Point2d& position)
{
    paste_values(destination, source, position, [](uint32_t, uint32_t s) { return s; });
}

void paint_through_mask(Image& destination, const Image& mask, const Point2d& position, uint32_t colour)
{
    paste_values(destination, mask, position, [&](uint32_t d, uint32_t s) { return s != 0 ? colour : d; });
}

void add_paste_image(Image& destination, const Image& source, const Point2d& position)
{
    paste_by_type(destination, source, position, std::bit_or(), std::plus());
}

void intersect_paste_image(Image& destination, const Image& source, const Point2d& position)
{
    paste_by_type(destination, source, position, std::bit_and(), [](int d, int s) { return std::max(d, s); });
}

void subtract_paste_image(Image& destination, const Image& source, const Point2d& position)
{
    paste_by_type(
        destination, source, position, [](uint32_t d, uint32_t s) { return d != 0 && s == 0; }, std::minus());
}

void difference_paste_image(Image& destination, const Image& source, const Point2d& position)
{
    if (destination.type() == ImageType::bitonal) {
        paste_values(destination, source, position, std::not_equal_to());
    }
    if (destination.type() == ImageType::grey) {
        paste_values(destination, source, position, [](uint32_t d, uint32_t s) { return d == s ? 255 : 0; });
    }
}

}  // namespace common

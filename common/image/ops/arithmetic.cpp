/*
 * Combines two images or remaps the values of one. The intersection works on whole bytes of a row,
 * and the scaling looks each value up in a table; the other operations go pixel by pixel.
 * Subtraction writes to an image of its own, while the rest change their first argument in place.
 * The functions share no state and can be called in any order.
 */
#include "common/image/ops/arithmetic.h"

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_int_distribution.hpp>
#include <cmath>
#include <functional>
#include <span>

#include "common/image/errors.h"
#include "common/image/point.h"

namespace common {
namespace {

// Works on full rows of bytes, whatever the pixel size, so padding bits are combined as well. That
// is why the sizes are compared in bytes per line and not in pixels.
template <class Combine>
void combine_bytes(Image& a, const Image& b, Combine combine)
{
    throw_unless(a.type() == b.type(), "intersect_black_in_place: the images must be of one type");
    throw_unless(b.height() >= a.height() && b.bytes_per_line() >= a.bytes_per_line(),
                 "intersect_black_in_place: b must be at least as large as a");
    const int bytes = a.bytes_per_line();
    for (int y = 0; y < a.height(); ++y) {
        std::transform(a.row(y), a.row(y) + bytes, b.row(y), a.row(y), combine);
    }
}

}  // namespace

void subtract_image(Image& out, const Image& a, const Image& b)
{
    throw_unless(out.bounds().contains(a.bounds()) && b.bounds().contains(a.bounds()),
                 "subtract_image: out and b must be at least as large as a");
    for_each_position(a.bounds(), [&](int x, int y) {
        // Writes 1 or 0 for each pixel of `a`; anything in `out` beyond that area stays as it was.
        out.set_pixel(x, y, a.get_pixel(x, y) == 1 && b.get_pixel(x, y) == 0);
    });
}

void intersect_black_in_place(Image& a, const Image& b)
{
    // Black is 1 in a bitonal image and 0 in a grey one, so black common to both needs an AND in
    // one and an OR in the other: 0 | 255 gives 255, which is white. An image of another type is
    // left unchanged.
    if (a.type() == ImageType::bitonal) combine_bytes(a, b, std::bit_and());
    if (a.type() == ImageType::grey) combine_bytes(a, b, std::bit_or());
}

void invert_pixel_values(Image& image)
{
    // A bitonal image needs the mask 1, since its white is 0 and would flip nothing. In a grey
    // image, 0x30 becomes 0xCF.
    const uint32_t mask = image.type() == ImageType::bitonal ? 1 : white_of(image.type());
    generate_pixels(image, [&](int x, int y) { return image.get_pixel(x, y) ^ mask; });
}

void replace_pixel_value(Image& image, uint32_t from, uint32_t to)
{
    replace_pixel_value(image, from, to, image.bounds());
}

void replace_pixel_value(Image& image, uint32_t from, uint32_t to, talmir::Rect area)
{
    // `area` is not cut to the image here, so the caller has to keep it inside.
    for_each_position(area, [&](int x, int y) {
        if (image.get_pixel(x, y) == from) image.set_pixel(x, y, to);
    });
}

void scale_pixel_values(Image& grey, double factor)
{
    throw_unless(grey.type() == ImageType::grey, "scale_pixel_values: the image must be grey");
    uint8_t scaled[256];
    for (int value = 0; value < 256; ++value) {
        // Results wrap around instead of stopping at white: 200 times 1.5 is 300 and becomes 44.
        scaled[value] = static_cast<uint8_t>(truncated(std::fmod(value * factor, 256)));
    }
    for (int y = 0; y < grey.height(); ++y) {
        for (uint8_t& value : std::span(grey.row(y), grey.width())) value = scaled[value];
    }
}

void add_random_noise(Image& image, int percent)
{
    // The engine is made anew with its default seed on each call, so images of equal size get the
    // same pattern of noise.
    boost::random::mt19937 engine;
    const boost::random::uniform_int_distribution<int> draw(0, 10000);
    for_each_position(image.bounds(), [&](int x, int y) {
        // A `percent` of 0 sets nothing and 100 sets every pixel. Both ends of the range can be
        // drawn, so remainder 0 comes from 101 of the 10001 values and the others from 100 each.
        if (draw(engine) % 100 < percent) image.set_pixel(x, y, 1);
    });
}

}  // namespace common

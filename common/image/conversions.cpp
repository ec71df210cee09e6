/*
 * Converts images between bitonal, grey and RGB, and thresholds grey ones. The conversions into a
 * target check the source type, write a separate result row by row and move it into the target at
 * the end. Most in-place functions build a new image in the same way and swap it in, which is why
 * they need a BasicImage; threshold_grey_in_place rewrites the existing pixels instead.
 */
#include "common/image/conversions.h"

#include <span>

#include "engine/core/grey/luma.h"
#include "engine/core/raster/bits.h"
#include "engine/core/raster/packing.h"

namespace common {
namespace {

/// Gives `target` an image of `type` whose rows `convert(source row, width, target row)` writes.
template <class ConvertRow>
void convert_rows(BasicImage& target, const Image& source, ImageType type, const char* failure,
                  ConvertRow convert)
{
    // `target` stays untouched until the last row is read, so it may be the source itself. The
    // size comes from the source, the resolutions from the target.
    BasicImage result =
        BasicImage::uninitialised(format_of(target).sized(source.height(), source.width()).as(type), failure);
    for (int y = 0; y < source.height(); ++y) convert(source.row(y), source.width(), result.row(y));
    target = std::move(result);
}

void convert_in_place(Image& image, void (*convert)(BasicImage&, const Image&))
{
    // A default image has 300 dpi, and the conversion keeps the resolutions of its target, so the
    // result has 300 dpi whatever `image` had.
    BasicImage converted;
    convert(converted, image);
    image.Swap(converted);
}

BasicImage packed_below(const Image& grey, int threshold)
{
    BasicImage packed(format_of(grey).as(ImageType::bitonal));
    for (int y = 0; y < grey.height(); ++y) {
        talmir::pack_below(grey.row(y), grey.width(), threshold, packed.row(y));
    }
    return packed;
}

}  // namespace

void grey_from_bitonal(BasicImage& target, const Image& source)
{
    throw_unless(source.type() == ImageType::bitonal, "grey_from_bitonal: the source must be bitonal");
    // The row conversion below starts at the first bit of a byte. The copy has its rows moved
    // there, so the second call can use them directly.
    if (source.first_pixel_bit_offset() != 0) return grey_from_bitonal(target, BasicImage(source));
    convert_rows(target, source, ImageType::grey, no_memory::copy_constructing,
                 [](const uint8_t* bits, int width, uint8_t* grey) {
                     talmir::expand_bits(bits, width, 0, 255, grey);
                 });
}

void grey_from_rgb_average(BasicImage& target, const Image& source)
{
    throw_unless(source.type() == ImageType::rgb, "grey_from_rgb_average: the source must be RGB");
    convert_rows(target, source, ImageType::grey, no_memory::allocating,
                 [](const uint8_t* rgb, int width, uint8_t* grey) {
                     // The division rounds down: 255, 255 and 254 add up to 764 and give 254.
                     for (int x = 0; x < width; ++x, rgb += 3) grey[x] = (rgb[0] + rgb[1] + rgb[2]) / 3;
                 });
}

void grey_from_rgb_luma(BasicImage& target, const Image& source)
{
    throw_unless(source.type() == ImageType::rgb, "grey_from_rgb_luma: the source must be RGB");
    convert_rows(target, source, ImageType::grey, no_memory::allocating,
                 [](const uint8_t* rgb, int width, uint8_t* grey) {
                     luma_row(talmir::Luma::thousandths, talmir::ChannelOrder::rgb, rgb, width, grey);
                 });
}

void rgb_from_grey(BasicImage& target, const Image& source)
{
    throw_unless(source.type() == ImageType::grey, "rgb_from_grey: the source must be grey");
    convert_rows(target, source, ImageType::rgb, no_memory::allocating,
                 [](const uint8_t* grey, int width, uint8_t* rgb) {
                     // fill_n returns the position after the three bytes it wrote, which moves
                     // `rgb` on to the next pixel.
                     for (int x = 0; x < width; ++x) rgb = std::fill_n(rgb, 3, grey[x]);
                 });
}

void to_grey_in_place(Image& bitonal)
{
    convert_in_place(bitonal, grey_from_bitonal);
}

void colour_to_grey_in_place(Image& rgb, bool luma)
{
    convert_in_place(rgb, luma ? grey_from_rgb_luma : grey_from_rgb_average);
}

void to_colour_in_place(Image& grey)
{
    convert_in_place(grey, rgb_from_grey);
}

void threshold_to_bitonal_in_place(Image& grey, int threshold)
{
    throw_unless(grey.type() == ImageType::grey, "threshold_to_bitonal_in_place: the image must be grey");
    // The + 1 turns an inclusive limit into an exclusive one: 127 packs the values below 128.
    // Capping at 255 first keeps the addition from overflowing, and 256 still takes in every grey.
    replace_contents(grey, packed_below(grey, std::min(threshold, 255) + 1));
}

void nonzero_to_bitonal_in_place(Image& grey)
{
    throw_unless(grey.type() == ImageType::grey, "nonzero_to_bitonal_in_place: the image must be grey");
    // Only pixels of 0 are below 1, so these come out black, and the inversion then makes the
    // others black instead.
    BasicImage packed = packed_below(grey, 1);
    packed.invert_image();
    for (int y = 0; y < packed.height(); ++y) {
        // The inversion also blackened the padding, which is cleared up to the next multiple of 32
        // pixels. For a width of 70, -70 & 31 is 26, and 70 + 26 = 96; for 64 it is 0.
        talmir::clear_bit_range(packed.row(y), packed.width(), -packed.width() & 31);
    }
    grey.Swap(packed);
}

void threshold_grey_in_place(Image& grey, uint8_t threshold, bool invert)
{
    throw_unless(grey.type() == ImageType::grey, "threshold_grey_in_place: the image must be grey");
    const talmir::Grey view = grey.grey();
    for (uint8_t& value : std::span(view.data, view.size_bytes())) {
        // With a threshold of 128 and no `invert`, 100 compares true == false and becomes 0, while
        // 200 compares false == false and becomes 255.
        value = (value < threshold) == invert ? 255 : 0;
    }
}

}  // namespace common

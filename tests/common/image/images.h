// Toolkit images for tests.
#pragma once

#include <gmock/gmock.h>

#include "common/image/basic_image.h"
#include "tests/support/pictures.h"

namespace common::test {

using talmir::test::Drawing;
using talmir::test::Random;
using testing::ElementsAre;
using testing::HasSubstr;
using enum ImageType;

/// Pixel values, row by row.
using Values = std::vector<std::vector<uint32_t>>;

// Sizes go height first, while pixel positions go x first. The zeroed pixels mean white in a
// bitonal image but black in a grey one.
inline BasicImage blank(int height, int width, ImageType type = bitonal)
{
    return BasicImage(ImageFormat{height, width, type});
}

inline BasicImage uniform(int height, int width, uint32_t value, ImageType type = grey)
{
    return generated_image({height, width, type}, [&](int, int) { return value; });
}

// The first row sets the width, so there must be at least one row, and no row may be shorter than
// the first.
inline BasicImage image_of(const Values& values, ImageType type = grey)
{
    return generated_image({int(values.size()), int(values[0].size()), type},
                           [&](int x, int y) { return values[y][x]; });
}

inline Values values_of(const Image& image)
{
    Values values(image.height());
    // Appending relies on the positions of a row being visited from left to right.
    for_each_position(image.bounds(), [&](int x, int y) { values[y].push_back(image.get_pixel(x, y)); });
    return values;
}

inline BasicImage drawn(const Drawing& drawing)
{
    return generated_image({int(drawing.size()), int(drawing[0].size()), bitonal},
                           [&](int x, int y) { return drawing[y][x] == '#'; });
}

inline Drawing drawing_of(const Image& image)
{
    return talmir::test::drawing_of(image.bitmap());
}

/// Random bytes, padding included.
inline BasicImage random_image(Random& random, int height, int width, ImageType type)
{
    BasicImage image = blank(height, width, type);
    // Writing bytes instead of pixels also sets padding bits, which shows up code that counts or
    // copies them as pixels.
    std::generate_n(image.data(), image.byte_size(), [&] { return random.byte(); });
    return image;
}

/// The text pointer or the string that `call` throws; empty when it returns.
template <class Call>
std::string thrown_by(Call call)
{
    try {
        call();
    } catch (const char* text) {
        return text;
    } catch (const std::string& text) {
        // The prefix tells a thrown std::string from a thrown pointer, so a test that expects the
        // bare text also checks the type. Other exceptions pass through.
        return "string: " + text;
    }
    return {};
}

/// An image of another class: a bitonal one without its first `offset` columns.
class OffsetImage : public Image {
public:
    // The image holds only a reference: whole must outlive it, and set_pixel writes through to it.
    OffsetImage(BasicImage& whole, int offset) : whole_(whole), offset_(offset) {}

    int height() const override { return whole_.height(); }
    int width() const override { return whole_.width() - offset_; }
    int bytes_per_line() const override { return whole_.bytes_per_line(); }
    // The two resolutions differ, so that a mix-up of x and y or a default value is noticed.
    int x_resolution() const override { return 100; }
    int y_resolution() const override { return 200; }
    ImageType type() const override { return bitonal; }
    // The row starts at the byte of the whole image's first column. Readers have to skip
    // first_pixel_bit_offset() bits themselves, whereas get_pixel and set_pixel add the offset to
    // x.
    const uint8_t* row(int y) const override { return whole_.row(y); }
    int first_pixel_bit_offset() const override { return offset_; }
    uint32_t get_pixel(int x, int y) const override { return whole_.get_pixel(x + offset_, y); }
    void set_pixel(int x, int y, uint32_t value) override { whole_.set_pixel(x + offset_, y, value); }

private:
    BasicImage& whole_;
    int offset_;
};

}  // namespace common::test

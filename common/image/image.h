// The abstract image of the toolkit. No operation checks coordinates, or that two images given together
// match in size.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/raster/views.h"

namespace common {

enum class ImageType : int32_t {
    none = 0,
    bitonal = 1,  ///< Pixel values 1 for black and 0 for white; rows are whole 32-bit words.
    grey = 2,     ///< From 0 for black to 255 for white.
    rgb = 3,      ///< Pixel values 0xRRGGBB; the bytes are in that order.
    bits32 = 4,   ///< Four bytes a pixel, with no access to rows or pixels.
};

/// The row length of an image that the toolkit allocates; 0 for an unknown type.
int64_t bytes_per_line_for_width(ImageType type, int width);

/// The pixel value of white.
constexpr uint32_t white_of(ImageType type)
{
    return type == ImageType::bitonal ? 0 : type == ImageType::grey ? 0xFF : 0xFFFFFF;
}

class Image {
public:
    virtual ~Image() = default;

    virtual int height() const = 0;
    virtual int width() const = 0;
    virtual int bytes_per_line() const = 0;
    /// In dots per inch.
    virtual int x_resolution() const = 0;
    virtual int y_resolution() const = 0;
    virtual ImageType type() const = 0;

    virtual const uint8_t* row(int y) const = 0;
    uint8_t* row(int y) { return const_cast<uint8_t*>(std::as_const(*this).row(y)); }
    /// The bit of a bitonal row at which pixel 0 lies.
    virtual int first_pixel_bit_offset() const { return 0; }
    /// False, with `out` untouched, unless a pixel is a whole number of bytes.
    virtual bool bytes_per_pixel(int& out) const;

    virtual uint32_t get_pixel(int x, int y) const = 0;
    virtual void set_pixel(int x, int y, uint32_t value) = 0;

    // These two throw unless the class overrides them.
    virtual void Swap(Image& other);
    virtual void force_resolution_in_range(int min, int max);

    talmir::Rect bounds() const { return {0, width(), 0, height()}; }

    // The pixels as the engine's views, for an image of that type. A bitmap starts at bit 0 of its rows.
    talmir::ConstBitmap bitmap() const { return {first_row(), height(), width(), bytes_per_line()}; }
    talmir::ConstGrey grey() const { return {first_row(), height(), width(), width()}; }
    talmir::ConstRgb rgb() const { return {first_row(), height(), width(), ptrdiff_t{3} * width()}; }
    talmir::Bitmap bitmap() { return writable(std::as_const(*this).bitmap()); }
    talmir::Grey grey() { return writable(std::as_const(*this).grey()); }
    talmir::Rgb rgb() { return writable(std::as_const(*this).rgb()); }

private:
    const uint8_t* first_row() const { return height() > 0 ? row(0) : nullptr; }

    template <int Bits>
    static talmir::View<uint8_t, Bits> writable(talmir::View<const uint8_t, Bits> view)
    {
        return {const_cast<uint8_t*>(view.data), view.height, view.width, view.stride};
    }
};

/// Calls `visit(x, y)` for each position of `area`, in row order.
template <class Visit>
void for_each_position(talmir::Rect area, Visit visit)
{
    for (int y = area.y0; y < area.y1; ++y) {
        for (int x = area.x0; x < area.x1; ++x) visit(x, y);
    }
}

/// Sets each pixel of `image` to `value_at(x, y)`, in row order.
template <class ValueAt>
void generate_pixels(Image& image, ValueAt value_at)
{
    for_each_position(image.bounds(), [&](int x, int y) { image.set_pixel(x, y, value_at(x, y)); });
}

/// How many positions of `area` pass `test(x, y)`.
template <class Test>
int count_positions(talmir::Rect area, Test test)
{
    int count = 0;
    for_each_position(area, [&](int x, int y) { count += test(x, y); });
    return count;
}

/// The set pixels of a bitonal image, or the pixels of a grey one that are exactly 0; for other types 0.
int count_black_pixels(const Image& image);
/// The same count through `get_pixel`.
int count_black_pixels_by_pixel(const Image& image);

}  // namespace common

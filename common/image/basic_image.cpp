/*
 * Holds an image's format and pixels, either in a block of its own or as a view of a caller's
 * buffer. Copying and resetting pass through allocate, which sets buffer and format before the
 * bytes are written; views pass through wrap. Both check the size before they change a member, so
 * a throw leaves the image as it was. While owned_ holds a block, data_ points to its start and
 * byte_size_ is its length. The pixel operations use data_ in either case, so on a view they write
 * to the caller's memory.
 */
#include "common/image/basic_image.h"

#include <boost/make_shared.hpp>
#include <climits>
#include <cstring>
#include <span>
#include <utility>

#include "engine/core/grey/luma.h"
#include "engine/core/raster/bits.h"

namespace common {
namespace {

// Both factors are at most INT_MAX when they are multiplied, so the 64-bit product cannot
// overflow. 50,000 rows of 50,000 bytes make 2,500,000,000, which is beyond INT_MAX and throws.
int checked_byte_size(const ImageFormat& format, int64_t bytes_per_line, const char* failure)
{
    throw_unless(format.height >= 0 && format.width >= 0 && bytes_per_line >= 0 &&
                     bytes_per_line <= INT_MAX && bytes_per_line * format.height <= INT_MAX,
                 failure);
    return static_cast<int>(bytes_per_line * format.height);
}

}  // namespace

ImageFormat format_of(const Image& image)
{
    return {image.height(), image.width(), image.type(), image.x_resolution(), image.y_resolution()};
}

SharedImage share(BasicImage&& image)
{
    // The move swaps pointers instead of copying pixels, and leaves `image` empty.
    return boost::make_shared<BasicImage>(std::move(image));
}

BasicImage::BasicImage(int height, int width, ImageType type, int x_resolution, int y_resolution)
    : BasicImage(ImageFormat{height, width, type, x_resolution, y_resolution})
{}

BasicImage::BasicImage(const ImageFormat& format)
{
    allocate(format, no_memory::constructing);
    std::fill_n(data_, byte_size_, 0);
}

BasicImage BasicImage::uninitialised(const ImageFormat& format, const char* failure)
{
    BasicImage image;
    image.allocate(format, failure);
    return image;
}

BasicImage::BasicImage(uint8_t* data, int width, int height, int bytes_per_line, ImageType type,
                       int x_resolution, int y_resolution)
{
    wrap(data, {height, width, type, x_resolution, y_resolution}, bytes_per_line);
}

BasicImage::BasicImage(uint8_t* data, int height, int width, ImageType type, int x_resolution,
                       int y_resolution)
{
    attach_buffer(data, height, width, type, x_resolution, y_resolution);
}

BasicImage::BasicImage(talmir::Bitmap view, int resolution)
{
    wrap(view.data, {view.height, view.width, ImageType::bitonal, resolution, resolution}, view.stride);
}

BasicImage::BasicImage(talmir::Grey view, int resolution)
{
    // row() steps through grey pixels by width() and ignores the stride, so it would misplace the
    // rows of a padded view.
    throw_unless(view.stride == view.width, "BasicImage: the rows of a grey view must lie back to back");
    wrap(view.data, {view.height, view.width, ImageType::grey, resolution, resolution}, view.stride);
}

BasicImage::BasicImage(const Image& source)
{
    // The row length follows from the width here, while assign_image and assign_from_image keep
    // that of the source.
    allocate(format_of(source), no_memory::copy_constructing);
    copy_pixels(source);
}

BasicImage::BasicImage(const BasicImage& source) : Image()
{
    assign_image(source);
}

BasicImage& BasicImage::operator=(const BasicImage& source)
{
    assign_image(source);
    return *this;
}

BasicImage& BasicImage::operator=(BasicImage&& source) noexcept
{
    // The temporary takes the contents of `source`, then swaps them for the old ones and frees
    // those it owns. An image moved onto itself gets everything back.
    BasicImage(std::move(source)).swap(*this);
    return *this;
}

void BasicImage::assign_image(const BasicImage& source)
{
    // Read before allocate, which on self-assignment replaces source.data_ too. An image that owns
    // its buffer then finds the pointer unchanged and skips the copy; one that wraps a buffer
    // copies it into a new block.
    const uint8_t* bytes = source.data_;
    if (bytes) {
        // The source may show part of this image's own buffer, which must outlive the copy.
        const talmir::Block<uint8_t> old =
            allocate(source.format_, source.bytes_per_line_, no_memory::copying);
        if (bytes != data_) std::memmove(data_, bytes, byte_size_);
    } else {
        free_image_buffer();
        format_ = source.format_;
        bytes_per_line_ = source.bytes_per_line_;
    }
}

void BasicImage::assign_from_image(const Image& source)
{
    // allocate would replace the image's own data_ before copy_pixels could read it; assign_image
    // remembers the old pointer.
    if (&source == this) return assign_image(*this);
    const talmir::Block<uint8_t> old =
        allocate(format_of(source), source.bytes_per_line(), no_memory::resetting);
    copy_pixels(source);
}

void BasicImage::reset_image(int height, int width, ImageType type, int x_resolution, int y_resolution)
{
    allocate({height, width, type, x_resolution, y_resolution}, no_memory::resetting);
    std::fill_n(data_, byte_size_, 0);
}

void BasicImage::attach_buffer(uint8_t* data, int height, int width, ImageType type, int x_resolution,
                               int y_resolution)
{
    wrap(data, {height, width, type, x_resolution, y_resolution},
         common::bytes_per_line_for_width(type, width));
}

void BasicImage::free_image_buffer()
{
    owned_.reset();
    data_ = nullptr;
    byte_size_ = 0;
}

void BasicImage::wrap(uint8_t* data, const ImageFormat& format, int64_t bytes_per_line)
{
    byte_size_ = checked_byte_size(format, bytes_per_line, no_memory::constructing);
    // An empty owned_ marks the pixels as the caller's, and makes a later allocate fetch a new
    // block instead of writing into them.
    owned_.reset();
    data_ = data;
    bytes_per_line_ = static_cast<int>(bytes_per_line);
    format_ = format;
}

talmir::Block<uint8_t> BasicImage::allocate(const ImageFormat& format, int64_t bytes_per_line,
                                            const char* failure)
{
    const int size = checked_byte_size(format, bytes_per_line, failure);
    talmir::Block<uint8_t> old;
    // A wrapped buffer is not reused even if its size fits. An owned one of the right size stays,
    // old bytes included, and the returned block is then empty. Size 0 gets no block, so data_
    // becomes null.
    if (!owned_ || size != byte_size_) {
        talmir::Block<uint8_t> block(size > 0 ? static_cast<uint8_t*>(talmir::talmir_malloc(size)) : nullptr);
        throw_unless(block || size == 0, failure);
        old = std::exchange(owned_, std::move(block));
    }
    data_ = owned_.get();
    byte_size_ = size;
    bytes_per_line_ = static_cast<int>(bytes_per_line);
    format_ = format;
    return old;
}

talmir::Block<uint8_t> BasicImage::allocate(const ImageFormat& format, const char* failure)
{
    return allocate(format, common::bytes_per_line_for_width(format.type, format.width), failure);
}

void BasicImage::copy_pixels(const Image& source)
{
    if (!data_) return;
    // A 32-bit image shows no rows; only a BasicImage of that type gives its bytes away.
    const auto* basic = dynamic_cast<const BasicImage*>(&source);
    if (basic && basic->data_ && basic->bytes_per_line_ == bytes_per_line_) {
        std::memmove(data_, basic->data_, byte_size_);
        return;
    }
    // Bytes that the copies below do not reach must be 0: the ends of rows longer than the
    // source's, or everything when the source has no rows to show.
    std::fill_n(data_, byte_size_, 0);
    // Rows that start inside a byte cannot be copied bytewise without shifting their pixels, so
    // these go one by one.
    if (source.first_pixel_bit_offset() != 0) {
        generate_pixels(*this, [&](int x, int y) { return source.get_pixel(x, y); });
    } else if (row(0) && source.row(0)) {
        const int bytes = std::min(source.bytes_per_line(), bytes_per_line_);
        for (int y = 0; y < height(); ++y) std::copy_n(source.row(y), bytes, row(y));
    }
}

const uint8_t* BasicImage::row(int y) const
{
    // Only bitonal rows are spaced by bytes_per_line_. `y` must lie inside the image.
    switch (type()) {
        case ImageType::bitonal:
            return data_ + ptrdiff_t{y} * bytes_per_line_;
        case ImageType::grey:
            return data_ + ptrdiff_t{y} * width();
        case ImageType::rgb:
            return data_ + ptrdiff_t{y} * width() * 3;
        default:
            return nullptr;
    }
}

uint32_t BasicImage::get_pixel(int x, int y) const
{
    // The qualified call is not virtual, so a derived class that overrides row() does not change
    // what is read here.
    const uint8_t* bytes = BasicImage::row(y);
    switch (type()) {
        case ImageType::bitonal:
            return talmir::is_black(bytes, x);
        case ImageType::grey:
            return bytes[x];
        case ImageType::rgb:
            return pack_rgb({bytes[3 * x], bytes[3 * x + 1], bytes[3 * x + 2]});
        default:
            return 0;
    }
}

void BasicImage::set_pixel(int x, int y, uint32_t value)
{
    uint8_t* bytes = row(y);
    if (type() == ImageType::bitonal) {
        if (value) {
            talmir::set_black(bytes, x);
        } else {
            talmir::set_white(bytes, x);
        }
    } else if (type() == ImageType::grey) {
        // Only the low byte is kept: 256 stores 0.
        bytes[x] = static_cast<uint8_t>(value);
    } else if (type() == ImageType::rgb) {
        const RgbPixel colour = unpack_rgb(value);
        // Copies the struct as it lies in memory, so RgbPixel must be three bytes in the order in
        // which get_pixel reads them.
        std::memcpy(bytes + 3 * x, &colour, sizeof colour);
    }
}

void BasicImage::Swap(Image& other)
{
    auto* basic = dynamic_cast<BasicImage*>(&other);
    throw_unless(basic, "The images you want to swap must be both of type BasicImage.");
    swap(*basic);
}

void BasicImage::swap(BasicImage& other) noexcept
{
    std::swap(owned_, other.owned_);
    std::swap(data_, other.data_);
    std::swap(byte_size_, other.byte_size_);
    std::swap(bytes_per_line_, other.bytes_per_line_);
    std::swap(format_, other.format_);
}

void BasicImage::force_resolution_in_range(int min, int max)
{
    // The upper limit is applied last and wins if `min` exceeds `max`. With 70 and 2400, 0 becomes
    // 70 and 9999 becomes 2400.
    for (int* resolution : {&format_.x_resolution, &format_.y_resolution}) {
        *resolution = std::min(std::max(*resolution, min), max);
    }
}

void BasicImage::fill_black()
{
    fill_with(true);
}

void BasicImage::fill_white()
{
    fill_with(false);
}

void BasicImage::fill_with(bool black)
{
    if (type() < ImageType::bitonal || type() > ImageType::rgb) return;
    // A set bit is black in a bitonal image, but 255 is white in a grey or RGB one. Black is
    // therefore 0xFF for bitonal and 0 for the others, and white the reverse.
    std::fill_n(data_, byte_size_, black == (type() == ImageType::bitonal) ? 0xFF : 0);
}

void BasicImage::invert_image()
{
    for (uint8_t& byte : std::span(data_, byte_size_)) byte = ~byte;
}

void BasicImage::add_brightness(int offset)
{
    // The sum is an int, so 200 + 100 gives 300 and is cut to 255 instead of wrapping. An offset
    // of -1 counts as 255.
    for (uint8_t& byte : std::span(data_, byte_size_)) byte = std::min(byte + (offset & 0xFF), 0xFF);
}

uint8_t BasicImage::max_grey_value() const
{
    uint8_t highest = 0;
    // Stops at the first 255, which nothing can exceed. An empty buffer gives 0.
    for (int i = 0; i < byte_size_ && highest < 0xFF; ++i) highest = std::max(highest, data_[i]);
    return highest;
}

RgbPixel BasicImage::brightest_colour() const
{
    throw_unless(type() == ImageType::rgb, "brightest_colour: the image must be RGB");
    RgbPixel brightest;
    int highest = 0;
    for_each_position(bounds(), [&](int x, int y) {
        const RgbPixel colour = unpack_rgb(get_pixel(x, y));
        const int luma = talmir::luma(talmir::Luma::thousandths, colour.red, colour.green, colour.blue);
        // An equal luma does not replace the colour found earlier, and a luma of 0 never gets past
        // this line.
        if (luma <= highest) return;
        highest = luma;
        brightest = colour;
    });
    return brightest;
}

void BasicImage::blend_through_mask(const Image& source, const Image& mask)
{
    if (type() != ImageType::bitonal && type() != ImageType::grey) return;
    const auto white = static_cast<uint8_t>(white_of(type()));
    const int size = bytes_per_line_;
    for (int y = 0; y < height(); ++y) {
        uint8_t* bytes = row(y);
        const uint8_t* offered = source.row(y);
        const uint8_t* taken = mask.row(y);
        // Where the right-hand factor has a 1 bit, the two XORs put the source's bit in place;
        // elsewhere the old bit stays. In grey, a mask of 0 gives 0xFF, and 0x50 ^ (0x50 ^ 0x3C)
        // is 0x3C; a mask of 255 gives 0 and keeps 0x50.
        for (int i = 0; i < size; ++i) bytes[i] ^= (bytes[i] ^ offered[i]) & (taken[i] ^ white);
    }
}

}  // namespace common

// The toolkit's image in memory.
#pragma once

#include <boost/shared_ptr.hpp>
#include <vector>

#include "common/image/errors.h"
#include "common/image/image.h"
#include "common/image/rgb_pixel.h"
#include "engine/core/memory/allocation.h"

namespace common {

inline constexpr int default_resolution = 300;

/// All about an image but its pixels.
struct ImageFormat {
    int height = 0;
    int width = 0;
    ImageType type = ImageType::none;
    int x_resolution = default_resolution;
    int y_resolution = default_resolution;

    ImageFormat sized(int rows, int columns) const
    {
        return {rows, columns, type, x_resolution, y_resolution};
    }
    ImageFormat as(ImageType other) const { return {height, width, other, x_resolution, y_resolution}; }
};

ImageFormat format_of(const Image& image);

/// Owns its pixels, or wraps a caller's, which it never frees. Grey and RGB rows lie back to back.
///
/// An operation that cannot get its buffer throws a text of `no_memory` and leaves the image as it was.
class BasicImage : public Image {
public:
    BasicImage() = default;

    // Every byte is 0: a bitonal image is white, a grey or RGB one black.
    BasicImage(int height, int width, ImageType type, int x_resolution, int y_resolution);
    explicit BasicImage(const ImageFormat& format);

    /// An image whose bytes the caller is about to write, all of them. Throws `failure` without memory.
    static BasicImage uninitialised(const ImageFormat& format, const char* failure = no_memory::constructing);

    // These wrap `data`. Mind the order of width and height.
    BasicImage(uint8_t* data, int width, int height, int bytes_per_line, ImageType type, int x_resolution,
               int y_resolution);
    BasicImage(uint8_t* data, int height, int width, ImageType type, int x_resolution, int y_resolution);

    // These wrap a view of the engine. The rows of a grey one must lie back to back.
    explicit BasicImage(talmir::Bitmap view, int resolution = default_resolution);
    explicit BasicImage(talmir::Grey view, int resolution = default_resolution);

    /// A copy of any image, with the toolkit's own row length.
    explicit BasicImage(const Image& source);

    // Grey images of tables of numbers, with the smallest value black and the largest white; all black
    // when they are equal. Each row holds at least as many values as the first.
    explicit BasicImage(const std::vector<std::vector<int32_t>>& rows);
    explicit BasicImage(const std::vector<std::vector<double>>& rows);
    BasicImage(int height, int width, const std::vector<double>& values);
    /// Here `lo` is black and `hi` white.
    BasicImage(int height, int width, const std::vector<int32_t>& values, int32_t lo, int32_t hi);

    /// A copy owns its pixels, also when `source` does not.
    BasicImage(const BasicImage& source);
    BasicImage(BasicImage&& source) noexcept { swap(source); }
    BasicImage& operator=(const BasicImage& source);
    BasicImage& operator=(BasicImage&& source) noexcept;

    int height() const final { return format_.height; }
    int width() const final { return format_.width; }
    int bytes_per_line() const final { return bytes_per_line_; }
    int x_resolution() const final { return format_.x_resolution; }
    int y_resolution() const final { return format_.y_resolution; }
    ImageType type() const final { return format_.type; }

    using Image::row;
    /// Null for a type without pixel access.
    const uint8_t* row(int y) const override;
    uint32_t get_pixel(int x, int y) const override;
    void set_pixel(int x, int y, uint32_t value) override;

    /// Exchanges everything, ownership included. Throws unless `other` is a `BasicImage`.
    void Swap(Image& other) override;
    void force_resolution_in_range(int min, int max) override;

    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    int byte_size() const { return byte_size_; }
    bool owns_buffer() const { return !data_ || owned_; }
    int64_t bytes_per_line_for_width(int width) const
    {
        return common::bytes_per_line_for_width(type(), width);
    }

    // These three leave the image with a buffer of its own, the old one where its size fits.
    void assign_image(const BasicImage& source);
    /// Keeps the row length of `source`.
    void assign_from_image(const Image& source);
    /// Every byte is 0 afterwards.
    void reset_image(int height, int width, ImageType type, int x_resolution, int y_resolution);

    void attach_buffer(uint8_t* data, int height, int width, ImageType type, int x_resolution,
                       int y_resolution);
    /// The format stays.
    void free_image_buffer();

    // These take every byte of the buffer, padding included.
    void fill_black();
    void fill_white();
    void invert_image();
    /// Adds the low byte of `offset`, saturating at 255.
    void add_brightness(int offset);
    uint8_t max_grey_value() const;

    /// The first pixel of an RGB image that has its highest luma; black when that is 0.
    RgbPixel brightest_colour() const;

    /// Takes the pixels of `source` where `mask` is black. All three are bitonal, or all grey.
    void blend_through_mask(const Image& source, const Image& mask);

private:
    void swap(BasicImage& other) noexcept;
    void wrap(uint8_t* data, const ImageFormat& format, int64_t bytes_per_line);
    // These give back the buffer that they replace, so that a source inside it can still be read.
    talmir::Block<uint8_t> allocate(const ImageFormat& format, int64_t bytes_per_line, const char* failure);
    talmir::Block<uint8_t> allocate(const ImageFormat& format, const char* failure);
    void copy_pixels(const Image& source);
    void fill_with(bool black);

    talmir::Block<uint8_t> owned_;
    uint8_t* data_ = nullptr;
    int byte_size_ = 0;
    int bytes_per_line_ = 0;
    ImageFormat format_;
};

/// A new image of `format` whose pixels are `value_at(x, y)`.
template <class ValueAt>
BasicImage generated_image(const ImageFormat& format, ValueAt value_at)
{
    BasicImage image(format);
    generate_pixels(image, value_at);
    return image;
}

using SharedImage = boost::shared_ptr<BasicImage>;

SharedImage share(BasicImage&& image);

/// Gives `image`, which must be a `BasicImage`, the contents of `replacement`.
inline void replace_contents(Image& image, BasicImage&& replacement)
{
    image.Swap(replacement);
}

}  // namespace common

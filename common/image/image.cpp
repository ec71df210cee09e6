#include "common/image/image.h"

#include "engine/core/raster/bits.h"

namespace common {
namespace {

/// 0 where a pixel is no whole number of bytes.
int pixel_size(ImageType type)
{
    switch (type) {
        case ImageType::grey:
            return 1;
        case ImageType::rgb:
            return 3;
        case ImageType::bits32:
            return 4;
        default:
            return 0;
    }
}

/// Counts in byte-sized totals, which the compiler keeps in vector lanes.
int count_zero_bytes(const uint8_t* bytes, int size)
{
    constexpr int block = 240;
    int count = 0;
    for (; size >= block; size -= block, bytes += block) {
        uint8_t zeros = 0;
        for (int i = 0; i < block; ++i) zeros += bytes[i] == 0;
        count += zeros;
    }
    return count + static_cast<int>(std::count(bytes, bytes + size, 0));
}

}  // namespace

int64_t bytes_per_line_for_width(ImageType type, int width)
{
    return type == ImageType::bitonal ? talmir::word_stride(width) : int64_t{pixel_size(type)} * width;
}

bool Image::bytes_per_pixel(int& out) const
{
    const int size = pixel_size(type());
    if (size > 0) out = size;
    return size > 0;
}

void Image::Swap(Image&)
{
    throw "Function Swap can not works on image of type different from BasicImage.";
}

void Image::force_resolution_in_range(int, int)
{
    throw "force_resolution_in_range not implemented for generic type";
}

int count_black_pixels(const Image& image)
{
    const int offset = image.first_pixel_bit_offset();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        if (image.type() == ImageType::bitonal) {
            count += talmir::count_span(image.row(y), offset, offset + image.width());
        } else if (image.type() == ImageType::grey) {
            count += count_zero_bytes(image.row(y), image.bytes_per_line());
        }
    }
    return count;
}

int count_black_pixels_by_pixel(const Image& image)
{
    if (image.type() != ImageType::bitonal && image.type() != ImageType::grey) return 0;
    const uint32_t black = image.type() == ImageType::bitonal ? 1 : 0;
    return count_positions(image.bounds(), [&](int x, int y) { return image.get_pixel(x, y) == black; });
}

}  // namespace common

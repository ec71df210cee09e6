#include "common/image/filters/resampling.h"

#include <climits>

namespace common {
namespace {

ImageFormat reduced_format(const Image& source, int factor)
{
    throw_unless(factor >= 1, "downsample_by_factor: factor must be at least 1");
    const auto reduced = [&](int size) { return size / factor + (size % factor != 0); };
    return format_of(source).sized(reduced(source.height()), reduced(source.width()));
}

ImageFormat enlarged_format(const Image& source, int factor, int height, int width)
{
    throw_unless(factor >= 1, "upsample_by_factor: factor must be at least 1");
    const auto enlarged = [&](int size, int wanted) {
        const int64_t whole = int64_t{size} * factor;
        throw_unless(wanted <= whole, "upsample_by_factor: height or width exceeds the enlarged source");
        throw_unless(wanted != 0 || whole <= INT_MAX, no_memory::constructing);
        return wanted != 0 ? wanted : static_cast<int>(whole);
    };
    return format_of(source).sized(enlarged(source.height(), height), enlarged(source.width(), width));
}

void repeat_pixels(const uint8_t* source, int factor, uint8_t* out, int width)
{
    int x = 0;
    // One store of eight copies serves a small factor; the next pixel overwrites the surplus.
    for (; factor <= 8 && width - x >= 8; x += factor) std::memset(out + x, *source++, 8);
    for (int count; x < width; x += count) {
        count = std::min(factor, width - x);
        std::memset(out + x, *source++, count);
    }
}

}  // namespace

BasicImage downsample_by_factor(const Image& grey, int factor)
{
    throw_unless(grey.type() == ImageType::grey, "downsample_by_factor: the source must be grey");
    BasicImage result = BasicImage::uninitialised(reduced_format(grey, factor));
    const talmir::Grey reduced = result.grey();
    for (int y = 0; y < reduced.height; ++y) {
        const uint8_t* source = grey.row(y * factor);
        uint8_t* out = reduced.row(y);
        for (ptrdiff_t x = 0; x < reduced.width; ++x) out[x] = source[x * factor];
    }
    return result;
}

BasicImage downsample_by_factor_any(const Image& source, int factor)
{
    BasicImage result(reduced_format(source, factor));
    generate_pixels(result, [&](int x, int y) { return source.get_pixel(x * factor, y * factor); });
    return result;
}

BasicImage upsample_by_factor(const Image& grey, int factor, int height, int width)
{
    throw_unless(grey.type() == ImageType::grey, "upsample_by_factor: the source must be grey");
    BasicImage result = BasicImage::uninitialised(enlarged_format(grey, factor, height, width));
    const talmir::Grey enlarged = result.grey();
    for (int y = 0; y < enlarged.height; ++y) {
        if (y % factor == 0) {
            repeat_pixels(grey.row(y / factor), factor, enlarged.row(y), enlarged.width);
        } else {
            std::copy_n(enlarged.row(y - 1), enlarged.width, enlarged.row(y));
        }
    }
    return result;
}

BasicImage upsample_by_factor_any(const Image& source, int factor, int height, int width)
{
    BasicImage result(enlarged_format(source, factor, height, width));
    generate_pixels(result, [&](int x, int y) { return source.get_pixel(x / factor, y / factor); });
    return result;
}

}  // namespace common

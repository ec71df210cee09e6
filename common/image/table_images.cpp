// The constructors of `BasicImage` that show a table of numbers as grey levels.
#include "common/image/basic_image.h"

namespace common {
namespace {

// The first row alone sets the width; `flattened` then holds the others to it. No rows at all give
// a format of 0 by 0.
template <class T>
ImageFormat format_of_rows(const std::vector<std::vector<T>>& rows)
{
    return {static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()),
            ImageType::grey};
}

/// The first `width` values of each row, one row after the other.
template <class T>
std::vector<T> flattened(const std::vector<std::vector<T>>& rows, size_t width)
{
    std::vector<T> values;
    for (const std::vector<T>& row : rows) {
        // A longer row is cut to `width`. A shorter one must throw, since the copy below would run
        // past its end.
        throw_unless(row.size() >= width, "BasicImage: a row is shorter than the first");
        values.insert(values.end(), row.begin(), row.begin() + width);
    }
    return values;
}

// Puts one value into one byte of the image, in order. Surplus values at the end are ignored.
template <class T, class Level>
void paint_levels(BasicImage& image, const std::vector<T>& values, Level level)
{
    throw_unless(std::ssize(values) >= image.byte_size(), "BasicImage: fewer values than pixels");
    std::transform(values.begin(), values.begin() + image.byte_size(), image.data(), level);
}

// `max` must differ from `min`, which `paint_stretched` sees to. The arguments are 64 bits wide
// because the difference of two 32-bit values, times 255, overflows an `int`. The division drops
// the fraction: 15 between 10 and 20 gives 5 * 255 / 10 = 127.
uint8_t stretched(int64_t value, int64_t min, int64_t max)
{
    return static_cast<uint8_t>((value - min) * 255 / (max - min));
}

// Values outside the range end at 0 or 255. `min` may lie above `max`, which reverses the scale:
// 2.5 from 10 to 0 is a share of 0.75, so 191. A NaN fails the comparison with 0 and gives 0.
uint8_t stretched_real(double value, double min, double max)
{
    const double share = (value - min) / (max - min);
    return share > 0 ? static_cast<uint8_t>(std::min(share, 1.0) * 255) : 0;
}

template <class T, class Stretch>
void paint_stretched(BasicImage& image, const std::vector<T>& values, Stretch stretch)
{
    const auto range = std::minmax_element(values.begin(), values.end());
    paint_levels(image, values, [&](T value) {
        // Equal values all become 0, which also avoids a division by zero. The range covers the
        // whole list, even values beyond the last pixel. With an empty list the iterators are
        // never read, because `paint_levels` either throws first or has no pixel to paint.
        return *range.first == *range.second ? 0 : stretch(value, *range.first, *range.second);
    });
}

}  // namespace

BasicImage::BasicImage(const std::vector<std::vector<int32_t>>& rows) : BasicImage(format_of_rows(rows))
{
    paint_stretched(*this, flattened(rows, width()), stretched);
}

BasicImage::BasicImage(const std::vector<std::vector<double>>& rows) : BasicImage(format_of_rows(rows))
{
    paint_stretched(*this, flattened(rows, width()), stretched_real);
}

BasicImage::BasicImage(int height, int width, const std::vector<double>& values)
    : BasicImage(ImageFormat{height, width, ImageType::grey})
{
    paint_stretched(*this, values, stretched_real);
}

BasicImage::BasicImage(int height, int width, const std::vector<int32_t>& values, int32_t lo, int32_t hi)
    : BasicImage(ImageFormat{height, width, ImageType::grey})
{
    throw_unless(lo != hi, "BasicImage: lo and hi must differ");
    paint_levels(*this, values, [&](double value) { return stretched_real(value, lo, hi); });
}

}  // namespace common

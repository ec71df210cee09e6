/*
 * Derives the centre and the spread from running sums of the coordinates and their squares, so one
 * pass over the rows is enough. Each row is first copied into a buffer that starts at bit 0. Its
 * column sums are then added byte by byte, from the tables where they reach and by `column_sums`
 * beyond, while its black count gives the row sums. The tables are filled by that same function,
 * so both ways give the same sums.
 */
#include "common/image/measure/moments.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "common/image/errors.h"
#include "engine/core/raster/bits.h"

namespace common {
namespace {

// Keeps the spread above 0 even where all black lies in a single row or column.
constexpr double least_spread = 0.25;

/// The sums of one coordinate over some pixels.
struct Sums {
    uint64_t plain = 0, squared = 0;

    void operator+=(Sums other)
    {
        plain += other.plain;
        squared += other.squared;
    }

    double mean(double count) const { return plain / count; }
    double variance(double count) const
    {
        // The mean of the squares less the square of the mean. Columns 2 and 4 give (20 - 36 / 2)
        // / 2 = 1. The cast comes before the product so that the square of a large sum cannot wrap
        // around in 64 bits.
        return (squared - static_cast<double>(plain) * plain / count) / count;
    }
};

Sums column_sums(uint64_t position, uint8_t byte)
{
    Sums sums;
    // Each turn clears the lowest set bit, so the loop runs once for each black pixel. The
    // leftmost pixel is the highest bit: 0xA0 at position 1 gives columns 10 and 8.
    for (; byte != 0; byte &= byte - 1) {
        const uint64_t column = 8 * position + 7 - std::countr_zero(byte);
        sums += {column, column * column};
    }
    return sums;
}

/// What a variance that rounding has pushed below 0 stands for.
enum class BelowZero { no_moments, no_spread };

}  // namespace

ImageStatsMappingTables::ImageStatsMappingTables()
{
    for (int position = 0; position < positions; ++position) {
        for (int byte = 0; byte < 256; ++byte) {
            const Sums entry = column_sums(position, byte);
            // 32 bits are enough here: the last column is 799, and eight squares of that size stay
            // below 5.2 million.
            sums[position][byte] = entry.plain;
            sums_of_squares[position][byte] = entry.squared;
        }
    }
}

namespace {

Moments moments_of_black(const Image& image, const ImageStatsMappingTables* tables, BelowZero below_zero)
{
    const size_t tabulated = tables ? tables->positions : 0;
    std::vector<uint8_t> row(talmir::bytes_for(image.width()));
    Sums x_sums, y_sums;
    double count = 0;
    for (uint64_t y = 0; y < static_cast<uint64_t>(image.height()); ++y) {
        // Shifting the row to bit 0 makes byte i hold columns 8 * i to 8 * i + 7, as the tables
        // assume. Bits past the width must stay 0 in the buffer, because the column sums read
        // whole bytes while the count stops at the width.
        talmir::copy_span(row.data(), 0, image.row(y), image.first_pixel_bit_offset(), image.width());
        for (size_t i = 0; i < row.size(); ++i) {
            x_sums += i < tabulated ? Sums{tables->sums[i][row[i]], tables->sums_of_squares[i][row[i]]}
                                    : column_sums(i, row[i]);
        }
        const int black = talmir::count_span(row.data(), 0, image.width());
        // All black pixels of a row share its y, so 3 of them in row 5 add 15 and 75. The 64 bit
        // `y` makes these products 64 bit too.
        y_sums += {black * y, black * y * y};
        count += black;
    }
    // Returns before the means and variances would divide by 0.
    if (count == 0) return {};

    Point2d variance{x_sums.variance(count), y_sums.variance(count)};
    if (variance.x < 0 || variance.y < 0) {
        if (below_zero == BelowZero::no_moments) return {};
        variance = {std::max(variance.x, 0.0), std::max(variance.y, 0.0)};
    }
    return {{x_sums.mean(count), y_sums.mean(count)},
            {std::sqrt(variance.x) + least_spread, std::sqrt(variance.y) + least_spread}};
}

}  // namespace

Moments black_pixel_moments(const Image& image,
                            const boost::shared_ptr<const ImageStatsMappingTables>& tables)
{
    throw_unless(image.type() == ImageType::bitonal, "black_pixel_moments: the image must be bitonal");
    return moments_of_black(image, tables.get(), BelowZero::no_moments);
}

Moments black_moments(const Image& image)
{
    throw_unless(image.type() == ImageType::bitonal, "black_moments: the image must be bitonal");
    // Ink in one row or one column of a tall page has a variance of 0 that rounding may take below it.
    return moments_of_black(image, nullptr, BelowZero::no_spread);
}

}  // namespace common

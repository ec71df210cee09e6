#include "common/image/ops/compare.h"

#include <cstdlib>
#include <functional>
#include <vector>

#include "common/image/errors.h"
#include "common/image/rgb_pixel.h"
#include "engine/core/raster/bits.h"

namespace common {
namespace {

template <class Match>
bool all_pixels_match(const Image& a, const Image& b, Match match)
{
    return a.bounds() == b.bounds() && !any_position(a.bounds(), [&](int x, int y) {
               return !match(a.get_pixel(x, y), b.get_pixel(x, y));
           });
}

int largest_channel_difference(uint32_t a, uint32_t b)
{
    const RgbPixel gap =
        per_channel(unpack_rgb(a), unpack_rgb(b), [](int x, int y) { return std::abs(x - y); });
    return std::max({gap.red, gap.green, gap.blue});
}

// Whether every row of a has a row of b, holding as many pixels from b's own bit offset on.
bool rows_cover(const Image& b, const Image& a)
{
    return b.height() >= a.height() &&
           int64_t{8} * b.bytes_per_line() >= int64_t{b.first_pixel_bit_offset()} + a.width();
}

template <class Combine>
int count_combined_bits(const Image& a, const Image& b, Combine combine)
{
    const int width = a.width();
    std::vector<uint8_t> row(talmir::bytes_for(width));
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        talmir::copy_span(row.data(), 0, a.row(y), a.first_pixel_bit_offset(), width);
        talmir::combine_span(row.data(), 0, b.row(y), b.first_pixel_bit_offset(), width, combine);
        count += talmir::count_span(row.data(), 0, width);
    }
    return count;
}

}  // namespace

bool images_equal(const Image& a, const Image& b)
{
    return all_pixels_match(a, b, std::equal_to());
}

bool images_equal_within(const Image& a, const Image& b, int tolerance)
{
    // A bitonal or grey value is a colour with one channel.
    return all_pixels_match(
        a, b, [&](uint32_t x, uint32_t y) { return largest_channel_difference(x, y) <= tolerance; });
}

bool images_similar(const Image& a, const Image& b, double percent)
{
    if (a.bounds() != b.bounds()) return false;
    const int differing =
        count_positions(a.bounds(), [&](int x, int y) { return a.get_pixel(x, y) != b.get_pixel(x, y); });
    return a.bounds().empty() || differing / a.area() <= percent / 100;
}

int count_differing_bits(const Image& a, const Image& b)
{
    throw_unless(both_are(ImageType::bitonal, a, b), "count_differing_bits: the images must be bitonal");
    throw_unless(rows_cover(b, a), "count_differing_bits: b must be at least as large as a");
    return count_combined_bits(a, b, std::bit_xor());
}

int count_uncovered_bits(const Image& a, const Image& b)
{
    throw_unless(both_are(ImageType::bitonal, a, b), "count_uncovered_bits: the images must be bitonal");
    throw_unless(rows_cover(b, a), "count_uncovered_bits: b must be at least as large as a");
    return count_combined_bits(a, b, [](talmir::Word x, talmir::Word y) { return x & ~y; });
}

int count_uncovered_pixels(const Image& a, const Image& b)
{
    throw_unless(b.bounds().contains(a.bounds()), "count_uncovered_pixels: b must be at least as large as a");
    return count_positions(a.bounds(),
                           [&](int x, int y) { return a.get_pixel(x, y) == 1 && b.get_pixel(x, y) == 0; });
}

}  // namespace common

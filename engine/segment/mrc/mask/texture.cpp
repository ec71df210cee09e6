// Ink is of one colour, lies on even paper and has sharp edges; a piece of a picture is none of these. The
// test weighs the variance of a component's interior and of its surroundings, plus a price for each edge
// pixel, against its roughness. Variances are taken about truncated means, from the moments of one pass.
#include "engine/segment/mrc/mask/texture.h"

#include <array>

#include "engine/core/grey/surroundings.h"
#include "engine/core/morphology/neighbourhood.h"

namespace talmir {
namespace {

constexpr int min_interior_pixels = 5;
constexpr double mask_factor_unit = 1000.0;

struct Moments {
    void add(int value) { ++count, sum += value, squares += value * value; }
    int64_t mean() const { return count ? sum / count : 0; }
    /// The sum of the squared distances from the truncated mean.
    double scatter() const { return static_cast<double>(squares - mean() * (2 * sum - count * mean())); }
    /// The same, had there been `pixels` values.
    double scatter_over(int64_t pixels) const { return count ? pixels * scatter() / count : 0; }

    int64_t count = 0, sum = 0, squares = 0;
};

struct Texture {
    double foreground_unevenness() const
    {
        if (interior.count >= min_interior_pixels) return interior.scatter_over(whole.count);
        return interior.count > 0 ? interior.scatter() * 0.5 : whole.scatter() * 0.25;
    }

    Moments whole, interior, ring;
    int64_t roughness = 0;
};

// A row of a ring is summed in a word: its five grey values in bytes 0 to 4, their number in byte 6.
constexpr int ring_size = 5;
constexpr int count_shift = 48;
constexpr uint64_t count_byte = uint64_t{0xFF} << count_shift;
constexpr uint64_t even_bytes = 0x00FF00FF00FF00FF;
constexpr unsigned whole_row = 0b11111, row_ends = 0b10001;

/// For five pixels, the leftmost in the highest bit: the mask of their bytes, and their number.
constexpr auto ring_selectors = [] {
    std::array<uint64_t, 1 << ring_size> selectors{};
    for (unsigned pixels = 0; pixels < selectors.size(); ++pixels) {
        for (int i = 0; i < ring_size; ++i) {
            if (pixels >> (ring_size - 1 - i) & 1) {
                selectors[pixels] += (uint64_t{0xFF} << 8 * i) + (uint64_t{1} << count_shift);
            }
        }
    }
    return selectors;
}();

/// The ring whose top left corner is (x0, y0). Its five rows must exist, with eight pixels from x0 on and
/// one more beyond.
inline int inner_ring_mean(ConstGrey grey, ConstBitmap sample, int x0, int y0)
{
    const auto row = [&](int y, unsigned wanted) {
        const uint8_t* bits = sample.row(y) + (x0 >> 3);
        const unsigned black = (bits[0] << 8 | bits[1]) >> (16 - ring_size - (x0 & 7));
        uint64_t values;
        std::memcpy(&values, grey.row(y) + x0, sizeof values);
        return (values | count_byte) & ring_selectors[~black & wanted];
    };
    const auto paired = [](uint64_t bytes) { return (bytes & even_bytes) + (bytes >> 8 & even_bytes); };
    const uint64_t sums = paired(row(y0, whole_row)) + row(y0 + 1, row_ends) + row(y0 + 2, row_ends) +
                          row(y0 + 3, row_ends) + paired(row(y0 + 4, whole_row));
    const auto count = static_cast<int>(sums >> count_shift);
    return count ? static_cast<uint16_t>(sums + (sums >> 16) + (sums >> 32)) / count : -1;
}

}  // namespace

int mrc_neighbour_mean(ConstGrey grey, ConstBitmap sample, int x, int y)
{
    if (grey.bounds().contains(Rect{x - 2, x + 7, y - 2, y + 3})) [[likely]] {
        return inner_ring_mean(grey, sample, x - 2, y - 2);
    }
    return ring_mean(grey, x, y,
                     [&](int ring_x, int ring_y) { return !is_black(sample.row(ring_y), ring_x); });
}

ContrastTest::ContrastTest(const ContrastLimits& limits, ConstGrey grey, ConstBitmap bitmap,
                           ConstBitmap sample)
    : limits_(limits), grey_(grey), sample_(sample)
{
    if (!grey.data || limits.min_contrast == 0 || !limits.weighs_unevenness()) return;
    edges_ = BitPlane::filled(bitmap.height, bitmap.width, 0);
    map_3x3(
        bitmap, edges_, [](const Neighbourhood& p) { return ~p.all_of_8(); }, Colour::black);
}

bool ContrastTest::mrc_contrast_test(const ComponentRuns& runs) const
{
    if (edges_.empty()) return false;
    Texture texture;
    for (const PixelRun run : runs) {
        for (int x = run.x0; x < run.x1; ++x) {
            const int value = grey_.row(run.y)[x];
            texture.whole.add(value);
            texture.roughness += roughness_at(grey_, x, run.y);
            if (!mrc_is_edge_pixel(x, run.y)) {
                texture.interior.add(value);
            } else if (const int around = mrc_neighbour_mean(grey_, sample_, x, run.y); around >= 0) {
                texture.ring.add(around);
            }
        }
    }
    if (texture.ring.mean() - texture.whole.mean() < limits_.min_contrast) return true;

    const double unevenness = limits_.factor_background * texture.ring.scatter_over(texture.whole.count) +
                              limits_.factor_foreground * texture.foreground_unevenness() +
                              texture.ring.count * limits_.factor_mask * mask_factor_unit;
    return unevenness > limits_.factor_photo * static_cast<double>(texture.roughness);
}

}  // namespace talmir

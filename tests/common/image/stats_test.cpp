/*
 * Checks running sums over images, both as whole tables and as a sliding window of rows, against
 * plain models. A Measure gives the value of one pixel, naive and naive_change build such measures
 * straight from their definitions, and integral_of sums them into the table that the real classes
 * must reproduce. Measures hold their image by reference, so the image has to outlive them. Tests
 * run through on_every_target repeat the same comparison inside its callback.
 */
#include "common/image/stats/integral_image_stats.h"
#include "common/image/stats/row_window_stats.h"
#include "tests/common/image/images.h"
#include "tests/support/targets.h"

namespace common::test {
namespace {

using Sums = std::vector<uint32_t>;
using Measure = std::function<uint32_t(int x, int y)>;

/// Plateaus, ramps and grain, with steps around the thresholds.
BasicImage random_relief(Random& random, int height, int width)
{
    int value = 128, slope = 0;
    // A low percentage keeps one slope for long, giving ramps and plateaus; a high one changes it
    // often, giving grain.
    const int unrest = random.between(3, 60);
    return generated_image({height, width, grey}, [&](int, int) {
        if (random.chance(unrest))
            slope = random.chance(30) ? 0 : random.between(-45, 45) / random.between(1, 4);
        return value = std::clamp(value + slope, 0, 255);
    });
}

/// The length of the edge that ends at pixel `i` of a line, found by walking back; 0 when none does.
int edge_length_at(int i, const std::function<int(int)>& p)
{
    const auto slope = [&](int k) { return k < 1 ? 0 : std::clamp(p(k) - p(k - 1), -1, 1); };
    // An edge ends at the first pixel where a rise or fall stops or turns round. Pixel 0 has slope
    // 0, which also stops the backward walk below.
    const auto ends = [&](int k) { return slope(k - 1) != 0 && slope(k) != slope(k - 1); };
    if (!ends(i)) return 0;
    int first = i - 1, previous_end = i - 1;
    while (slope(first) == slope(i - 1)) --first;
    while (previous_end > 0 && !ends(previous_end)) --previous_end;
    // The height is taken over the whole rise, but the length runs from the previous end, whether
    // or not that edge was steep enough. In 0, 39, 39, 79, 79 the first rise of 39 yields 0 at
    // pixel 2, and the second, of 40, ends at pixel 4 with length 4 - 2 = 2.
    return std::abs(p(i - 1) - p(first)) >= 40 ? i - previous_end : 0;
}

Measure naive(const Image& image, GreyMeasure kind)
{
    return [&image, kind](int x, int y) {
        const auto row = [&](int i) -> int { return image.get_pixel(i, y); };
        if (kind == GreyMeasure::dark) return int{row(x) <= 128};
        if (kind == GreyMeasure::vertical_edges)
            return int{edge_length_at(y, [&](int i) { return image.get_pixel(x, i); }) > 0};
        if (kind == GreyMeasure::flatness) {
            // Counts back over steps of at most 20; pixel 0 is compared with itself and so counts
            // too. At x = 24 in an even row the run is 25 and the result 2, while a run of 10
            // gives 0.
            int run = 0;
            while (run <= x && std::abs(row(x - run) - row(std::max(x - run - 1, 0))) <= 20) ++run;
            return run > 10 ? run / 10 : 0;
        }
        const int length = edge_length_at(x, row);
        // Lengths above 8 are dropped for both remaining kinds, a limit that vertical edges above
        // do not have.
        return length > 8 ? 0 : kind == GreyMeasure::horizontal_edges ? length > 0 : length;
    };
}

Measure naive_change(const Image& image, int dx, int dy, int least, int step = 1)
{
    return [=, &image](int x, int y) {
        const auto at = [&](int i, int j) -> int { return image.get_pixel(i * step, j * step); };
        // The first dx columns and dy rows have no earlier neighbour and count as unchanged. With
        // a step, positions are grid positions, so neighbours lie step pixels apart.
        return x >= dx && y >= dy && std::abs(at(x, y) - at(x - dx, y - dy)) >= least;
    };
}

Sums integral_of(int height, int width, const Measure& measure)
{
    Sums sums;
    // Each entry is the sum of its own row so far plus the entry above, which lies width places
    // back in the list.
    for (int y = 0; y < height; ++y) {
        uint32_t row = 0;
        for (int x = 0; x < width; ++x)
            sums.push_back((row += measure(x, y)) + (y ? sums[sums.size() - width] : 0));
    }
    return sums;
}

Sums array_of(const IntegralImageStats& stats, int index)
{
    const IntegralImageStats::Array sums = stats.array(IntegralArray{index});
    return {sums.begin(), sums.end()};
}

TEST(StretchTracker, MeasuresFromThePreviousEnd)
{
    using Row = std::vector<uint8_t>;
    // An edge still rising at the end of the row is not reported, as the second case shows. The
    // last two cases mark the limit: length 8 is kept, length 9 becomes 0.
    const std::pair<Row, Row> cases[] = {
        {{0, 0, 0, 100, 100}, {0, 0, 0, 0, 4}},
        {{0, 0, 0, 100}, {0, 0, 0, 0}},
        {{0, 100, 0}, {0, 0, 2}},
        {{0, 39, 39, 79, 79}, {0, 0, 0, 0, 2}},
        {{0, 0, 0, 0, 0, 0, 0, 40, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 8}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 40, 0}, Row(10)},
    };
    for (const auto& [row, expected] : cases) {
        Row lengths(row.size());
        steep_edge_lengths(row.data(), row.size(), lengths.data());
        EXPECT_EQ(lengths, expected);
    }
}

TEST(RowWindowStats, HoldsTheIntegralRowsOfEachMeasureOnEveryTarget)
{
    Random random(1);
    for (int round = 0; round < 100; ++round) {
        const auto kind = GreyMeasure{round % 5};
        const int height = random.between(3, 12), width = random.between(1, round < 20 ? 1300 : 90), rows = 4;
        const BasicImage image = random_relief(random, height, width);
        const Sums sums = integral_of(height, width, naive(image, kind));
        talmir::test::on_every_target([&] {
            // The constructor takes in rows 0 and 1, so the updates have to go on with row 2.
            RowWindowStats stats(image, 2, rows, kind);
            const auto ring = stats.row_window_buffer();
            for (int y = 2; y < height; ++y) {
                stats.row_window_update(image.row(y));
                // With four rows in the ring, row 5 leaves row 2 as the oldest; until the ring is
                // full, row 0 stays the oldest.
                const int oldest = std::max(y - rows + 1, 0);
                ASSERT_TRUE(std::equal(ring->newest(), ring->newest() + width, &sums[y * width])) << round;
                ASSERT_TRUE(std::equal(ring->oldest(), ring->oldest() + width, &sums[oldest * width]))
                    << round;
            }
        });
    }
}

TEST(RowWindowStats, DrainsAtTheFootOfThePage)
{
    const BasicImage dark = blank(6, 1, grey);
    RowWindowStats stats(dark, 6, 4, GreyMeasure::dark);
    const auto ring = stats.row_window_buffer();
    // The page has six dark pixels in one column, so the ring starts with the sums 3 to 6, a
    // difference of 3. Each advance drops the oldest row, and advancing an empty ring keeps the
    // difference at 0.
    for (const uint32_t rows_summed : {3, 2, 1, 0, 0, 0}) {
        EXPECT_EQ(*ring->newest() - *ring->oldest(), rows_summed);
        stats.row_window_advance();
    }
    EXPECT_EQ(stats.ring_filled(), 0);
    EXPECT_THAT(thrown_by([&] { RowWindowStats(dark, 7, 4, GreyMeasure::dark); }), HasSubstr("first_rows"));
    EXPECT_THAT(thrown_by([&] { RowWindowStats(dark, 1, 0, GreyMeasure::dark); }), HasSubstr("rows must"));
}

TEST(IntegralImageStats, EachModeFillsItsArrays)
{
    using enum IntegralMode;
    using enum IntegralSubMode;
    Random random(2);
    const BasicImage bits = random_image(random, 19, 77, bitonal), levels = random_relief(random, 19, 77);
    const BasicImage colours = random_image(random, 19, 77, rgb);
    const auto of_levels = [&](int kind) { return naive(levels, GreyMeasure{kind}); };
    const Measure set = [&](int x, int y) { return bits.get_pixel(x, y); };
    const Measure light = [&](int x, int y) { return levels.get_pixel(x, y) >= 245; };
    const std::map<int, Measure> bit_changes = {{2, naive_change(bits, 1, 0, 1)},
                                                {3, naive_change(bits, 0, 1, 1)}};
    // The map names the arrays a mode must fill; those it leaves out must be empty, as the loop
    // below checks. On grey, the edge mode fills array 1 with lengths by row but not by pixel.
    // Mode 7 gives the same result as white, and a colour image fills nothing.
    const struct {
        const Image& image;
        IntegralMode mode;
        IntegralSubMode sub_mode;
        std::map<int, Measure> arrays;
        int step = 1;
    } cases[] = {
        {bits, black, by_row, {{4, set}}},
        {bits, black, by_pixel, {{4, set}}},
        {levels, black, by_row, {{4, of_levels(0)}}},
        {bits, edges, by_pixel, bit_changes},
        {bits, edges, byte_grid, bit_changes},
        {bits, changes, by_row, bit_changes},
        {levels, edges, by_pixel, {{2, of_levels(1)}, {3, of_levels(2)}}},
        {levels, edges, by_row, {{1, of_levels(4)}, {2, of_levels(1)}, {3, of_levels(2)}}},
        {levels, changes, by_row, {{2, naive_change(levels, 1, 0, 40)}, {3, naive_change(levels, 0, 1, 40)}}},
        {levels,
         sampled_changes,
         by_row,
         {{2, naive_change(levels, 1, 0, 40, 3)}, {3, naive_change(levels, 0, 1, 40, 3)}},
         3},
        {levels, flatness, by_row, {{0, of_levels(3)}}},
        {levels, white, by_row, {{5, light}}},
        {levels, IntegralMode{7}, by_row, {{5, light}}},
        {levels, size_only, by_row, {}},
        {colours, changes, by_row, {}},
    };
    for (const auto& c : cases) {
        const IntegralImageStats stats(c.image, c.mode, c.sub_mode, c.step);
        // Samples start at pixel 0, so 19 rows with step 3 give 18 / 3 + 1 = 7.
        const int height = 18 / c.step + 1, width = 76 / c.step + 1;
        ASSERT_EQ(stats.integral_stats_width(), width);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(array_of(stats, i),
                      c.arrays.contains(i) ? integral_of(height, width, c.arrays.at(i)) : Sums())
                << "case " << &c - cases << ", array " << i;
        }
    }
}

TEST(IntegralImageStats, TheByteGridSamplesTheFullArraysOnEveryTarget)
{
    Random random(3);
    for (int round = 0; round < 60; ++round) {
        const int height = random.between(1, 26), width = random.between(1, round % 4 ? 40 : 1100);
        BasicImage image = random_image(random, height, width, bitonal);
        // On a checkerboard every pixel differs from its neighbours, which gives the largest sums
        // possible.
        if (round % 10 == 0) generate_pixels(image, [](int x, int y) { return (x ^ y) & 1; });
        // The grid keeps the first and last pixel of each group of eight and the image's last one:
        // for size 20 that is 0, 7, 8, 15, 16 and 19.
        const auto sampled = [](int i, int size) { return i % 8 == 0 || i % 8 == 7 || i == size - 1; };
        for (const int dy : {0, 1}) {
            const Sums full = integral_of(height, width, naive_change(image, 1 - dy, dy, 1));
            Sums expected;
            for_each_position(image.bounds(), [&](int x, int y) {
                if (sampled(x, width) && sampled(y, height)) expected.push_back(full[y * width + x]);
            });
            talmir::test::on_every_target([&] {
                const IntegralImageStats stats(image, IntegralMode::changes, IntegralSubMode::byte_grid);
                ASSERT_EQ(array_of(stats, 2 + dy), expected) << width << " x " << height;
            });
        }
    }
}

TEST(IntegralImageStats, SumsRectanglesComparesAndPrints)
{
    const IntegralImageStats stats(drawn({"##.", ".##"}), IntegralMode::black);
    const int origin[] = {0, 0}, middle[] = {1, 1}, corner[] = {2, 1};
    // Both corners belong to the rectangle: the left 2 x 2 block holds three black pixels.
    EXPECT_EQ(stats.sum_rect_a4(origin, middle), 3);
    EXPECT_EQ(stats.sum_rect_a4(middle, corner), 2);
    // Grey values up to 128 count as black, so this image has the same pattern as the drawing and
    // equal sums.
    EXPECT_TRUE(stats.integral_stats_equal({image_of({{0, 128, 129}, {255, 0, 0}}), IntegralMode::black}));
    EXPECT_FALSE(stats.integral_stats_equal({drawn({"##.", ".#."}), IntegralMode::black}));
    std::string text = "old";
    stats.integral_stats_to_text(text, stats.integral_stats_array_4());
    EXPECT_EQ(text, "\n[ 1 2 2 ]\n\n[ 1 3 4 ]\n\n");
}

}  // namespace
}  // namespace common::test

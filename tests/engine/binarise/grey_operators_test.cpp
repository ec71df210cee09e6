/*
 * Runs grey image operators on tiny pages and compares the results with values worked out by hand,
 * or for block means with a slow model. Filters and resamplers share one signature, source in and
 * destination out, with other arguments bound beforehand, so that tables can drive them. The
 * pointwise test works in place, so its steps build on each other.
 */
#include <functional>

#include "engine/binarise/blocks/grid_fill.h"
#include "engine/binarise/grey/edge_preserving.h"
#include "engine/binarise/grey/filters.h"
#include "engine/binarise/grey/pointwise.h"
#include "engine/binarise/grey/resampling.h"
#include "tests/engine/binarise/naive.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

using Values = std::vector<int>;
using Operator = std::function<void(ConstGrey, Grey)>;

Values applied(const Operator& apply, const Field& src, int height, int width)
{
    const GreyPlane dst(height, width);
    apply(grey_of(src), dst);
    return Field::of(dst).values;
}

TEST(GreyOperators, WorkAlikeAlongRowsAndColumns)
{
    // Fractions are cut term by term. In the 3:2 step 75 is (0 + 3 * 100) / 4 and 125 is (3 * 100
    // + 200) / 4. Three pixels shrunk to two give 100 / 1.5 and 50 / 3, cut to 66 + 16, not 83.
    // The max filters yield 255 where their reach leaves the page.
    const struct {
        Operator horizontal, vertical;
        Values line, expected;
    } cases[] = {
        {min_filter1x3, min_filter3x1, {10, 50, 20, 30}, {10, 10, 20, 20}},
        {min_filter1x3, min_filter3x1, {7}, {7}},
        {max_filter1x3, max_filter3x1, {10, 50, 20, 30}, {255, 50, 50, 255}},
        {upscale_3_2_horizontal, upscale_3_2_vertical, {0, 100, 200, 255}, {0, 75, 125, 200, 255}},
        {upscale_3_2_horizontal, upscale_3_2_vertical, {0, 100, 200, 40, 9}, {0, 75, 125, 200, 80, 32, 9}},
        {resample_area_horizontal, resample_area_vertical, {100, 50, 200}, {66 + 16, 16 + 133}},
        {resample_area_horizontal, resample_area_vertical, {1, 2, 3}, {1, 2, 3}},
        {upsample_area_horizontal, upsample_area_vertical, {101, 51}, {101, 50 + 25, 51}},
        {upscale_2x_horizontal, upscale_2x_vertical, {0, 101}, {0, 50, 101, 101}},
        {upscale_2x_horizontal_cubic, upscale_2x_vertical_cubic, {0, 0, 192}, {0, 0, 0, 0, 42, 150}},
        {upscale_2x_horizontal_cubic, upscale_2x_vertical_cubic, {255, 0, 0}, {255, 255, 199, 55, 0, 0}},
    };
    for (const auto& c : cases) {
        const int size = int(c.line.size()), new_size = int(c.expected.size());
        EXPECT_EQ(applied(c.horizontal, {1, size, c.line}, 1, new_size), c.expected);
        EXPECT_EQ(applied(c.vertical, {size, 1, c.line}, new_size, 1), c.expected);
    }
    // Both sizes equal (n - 1) * 3 / 2 + 1 in integers, so four pixels become five, not six.
    EXPECT_EQ(std::pair(size_3_2(4), size_3_2(5)), std::pair(int64_t{5}, int64_t{7}));

    using namespace std::placeholders;
    const Field column{6, 1, {9, 4, 7, 8, 6, 5}};
    EXPECT_EQ(applied(std::bind(min_filter_vertical, 2, _1, _2), column, 6, 1), (Values{4, 4, 4, 4, 5, 5}));
    EXPECT_EQ(applied(std::bind(max_filter_vertical, 2, _1, _2), column, 6, 1),
              (Values{255, 255, 9, 8, 255, 255}));
    // The first column is repeated on the left, but the last row at the bottom. The 87 is the mean
    // of the cut means 25 and 150; one mean of the four sources would give 88.
    EXPECT_EQ(applied(upscale_2x_linear, {2, 2, {0, 101, 51, 200}}, 4, 4),
              (Values{0, 0, 50, 101, 25, 25, 87, 150, 51, 51, 125, 200, 51, 51, 125, 200}));
}

TEST(GreyOperators, NeighbourhoodFiltersChangeOnlyInnerPixels)
{
    using namespace std::placeholders;
    const Field src{3, 3, {10, 20, 30, 40, 100, 200, 210, 100, 255}};
    const GreyPlane guide = grey_of({3, 3, {0, 0, 99, 99, 0, 99, 99, 99, 99}});
    // Pixels equal to the centre are neither darker nor brighter, so 25 is the mean of 10, 20, 30
    // and 40. In the guide just 10 and 20 match the centre, which gives 15.
    const std::pair<Operator, int> cases[] = {
        {min_filter3x3, 10},
        {max_filter3x3, 255},
        {min_centre_mean3x3, 100},
        {max_centre_mean3x3, 865 / 8},
        {mean_darker3x3, 25},
        {mean_brighter3x3, 665 / 3},
        {std::bind(bi_range_filter3x3, 1e9, _1, _2), (865 / 8 + 100) / 2},
        {std::bind(bi_joint_range_filter3x3, 5, _1, guide.read_only(), _2), 15},
        // The contrasts across the pairs are 100, 225, 485 and 505.
        {std::bind(bi_edge_directed_filter3x3, 2, _1, _2),
         (1315 * 200 + 4 * (100 * 265 + 225 * 120 + 485 * 240 + 505 * 240)) / 10 / 1315},
    };
    for (const auto& [filter, centre] : cases) {
        // The outer eight pixels must be copied through, since `applied` hands over a new plane.
        Field expected = src;
        expected(1, 1) = centre;
        EXPECT_EQ(applied(filter, src, 3, 3), expected.values);
    }
}

TEST(GreyOperators, BlockMeansCoverPartialBlocksOnEveryTarget)
{
    Random random(1);
    for (int round = 0; round < 30; ++round) {
        const int k = 1 + round % 5;
        const GreyPlane src = random_plane<8>(random, random.between(1, 11), random.between(1, 300));
        const Field p = Field::of(src);
        // `summary` cuts the window to the page, so a partial block is divided by the pixels it
        // has, not by k * k.
        const Field expected = field_from(blocks_for(p.height, k), blocks_for(p.width, k), [&](int x, int y) {
            const Summary block = summary(p, {k * x, k * x + k, k * y, k * y + k});
            return block.sum / block.cells;
        });
        on_every_target([&] {
            const GreyPlane means(expected.height, expected.width);
            reduce_block_mean(k, src, means);
            EXPECT_EQ(Field::of(means).values, expected.values);
        });
    }
}

TEST(GreyOperators, PointwiseOperationsAndTheWindowMean)
{
    const GreyPlane a = grey_of({1, 4, {100, 130, 0, 7}});
    add_inverse_in_place(a, grey_of({1, 4, {130, 100, 255, 7}}));
    EXPECT_EQ(Field::of(a).values, (Values{225, 255, 0, 255}));
    min_in_place(a, grey_of({1, 4, {255, 1, 9, 4}}));
    // Columns 1 to 3 hold 1, 0 and 4 by now; the zero is left out, so the mean is 5 / 2 = 2.
    EXPECT_EQ(window_mean_nonzero(a, {1, 4, 0, 1}), 2);
    EXPECT_EQ(Field::of(a).values, (Values{2, 1, 0, 4}));
}

}  // namespace
}  // namespace talmir::test

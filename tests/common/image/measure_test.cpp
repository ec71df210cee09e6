/*
 * Checks the measurements taken on images: distances between shapes, projections, black extents,
 * moments, Hough votes and stroke tracing. The drawings are small enough to verify by counting,
 * and page-sized images are used where sums could overflow or lose precision. Several functions
 * write into arguments that the caller passes in, so the tests start from filled arguments to show
 * what is replaced, kept or added to.
 */
#include <boost/make_shared.hpp>
#include <cmath>

#include "common/image/conversions.h"
#include "common/image/measure/extents.h"
#include "common/image/measure/hough.h"
#include "common/image/measure/moments.h"
#include "common/image/measure/projections.h"
#include "common/image/measure/shape_distance.h"
#include "common/image/measure/strokes.h"
#include "common/image/ops/rearrange.h"
#include "tests/common/image/images.h"

namespace common::test {
namespace {

TEST(ShapeDistance, CountsDilationSteps)
{
    const BasicImage a = drawn({"#....", "....."}), b = drawn({".....", "#..#."}), white = blank(2, 5);
    EXPECT_EQ(dilation_distance(a, a, 9), 0);
    // The far pixel of b at (3, 1) is 3 columns from the only pixel of a, and a step may go
    // diagonally. The next call stops at its limit and returns 2.
    EXPECT_EQ(dilation_distance(a, b, 9), 3);
    EXPECT_EQ(dilation_distance(b, a, 2), 2);
    EXPECT_EQ(dilation_distance(a, white, INT_MAX), INT_MAX);
    EXPECT_EQ(cross_dilation_distance(a, b, b, drawn({".", ".", "#"}), 9), 2);
    EXPECT_TRUE(within_dilation_distance(a, b, 3) && !within_dilation_distance(b, a, 2));
    EXPECT_EQ(grown_mismatch_count(a, b, nullptr, nullptr), 1);
    EXPECT_EQ(grown_mismatch_count(a, b, &white, nullptr), 2);

    EXPECT_EQ(distance_to_black(a, 0, 0, -1), 0);
    // The larger of the two offsets counts: 4 columns and 1 row make 4.
    EXPECT_EQ(distance_to_black(a, 4, 1, 9), 4);
    EXPECT_EQ(distance_to_black(a, 4, 1, 3), 3);
    EXPECT_EQ(distance_to_black(white, 1, 1, INT_MAX), INT_MAX);
    // The squared distances are summed over the black pixels of both images: 1 for the pixel of a,
    // then 1 and 3 * 3 for those of b.
    EXPECT_EQ(mismatch_distance_score(a, b), 1 + 1 + 9);
    // Here the other image has no black pixel to measure to, and the lone pixel counts 100.
    EXPECT_EQ(mismatch_distance_score(white, a), 100);
    EXPECT_TRUE(grid_has_neighbour_2({{2, 0}, {0, 0}}, 1, 1) &&
                !grid_has_neighbour_2({{2, 0}, {0, 0}}, 0, 0));
}

TEST(Projections, CountAndFillLines)
{
    BasicImage image = drawn({".###..", "...###", "#.#.#."});
    // The columns start with a wrong size and wrong values, which the call has to replace.
    std::vector<int> rows, columns(9, 9);
    horizontal_and_vertical_projection(image, rows, columns);
    EXPECT_THAT(rows, ElementsAre(3, 3, 3));
    EXPECT_THAT(columns, ElementsAre(1, 1, 2, 2, 2, 1));
    EXPECT_THAT(thrown_by([&] { horizontal_and_vertical_projection(OffsetImage(image, 1), rows, columns); }),
                HasSubstr("different from BasicImage."));

    // A run counts only once a white pixel ends it: the run of 3 in the second row reaches the
    // right edge, and that row stays as it was.
    fill_rows_with_runs(image, 3);
    EXPECT_EQ(drawing_of(image), (Drawing{"######", "...###", "#.#.#."}));
    // The fourth and sixth columns hold a run of 2 that ends above the last row, so that row gains
    // two pixels.
    fill_columns_with_runs(image, 2);
    EXPECT_EQ(drawing_of(image), (Drawing{"######", "...###", "#.####"}));
}

TEST(Extents, WriteOnlyTheirOwnSides)
{
    BasicImage whole = drawn({"#.......", "......#.", "....#...", ".#......"});
    const OffsetImage image(whole, 2);
    // The first corner is the exclusive far one and the second the near one. Without the 2 hidden
    // columns, black lies at (4, 1) and (2, 2), which gives {5, 3} and {2, 1}. The -1 marks sides
    // that must not be written.
    const Box2d untouched{{-1, -1}, {-1, -1}}, both{{5, 3}, {2, 1}}, columns{{5, -1}, {2, -1}},
        rows{{-1, 3}, {-1, 1}};
    const std::pair<bool (*)(const Image&, Box2d&), Box2d> cases[] = {
        {black_bounding_box, both},         {black_bounding_box_generic, both},
        {black_horizontal_extent, columns}, {black_horizontal_extent_generic, columns},
        {black_vertical_extent, rows},      {black_vertical_extent_generic, rows},
    };
    for (const auto& [find, expected] : cases) {
        Box2d box = untouched;
        // On a white image this one function still returns true and writes an inside-out range,
        // with 0 as the far side and the width 20 as the near one. The others leave the box alone.
        const bool always_true = find == black_horizontal_extent;
        EXPECT_EQ(find(blank(2, 20), box), always_true);
        EXPECT_EQ(box, always_true ? (Box2d{{0, -1}, {20, -1}}) : untouched);
        EXPECT_TRUE(find(image, box));
        EXPECT_EQ(box, expected);
    }
}

TEST(Moments, HoldOnAWholePage)
{
    const auto tables = boost::make_shared<ImageStatsMappingTables>();
    // Byte 1 holds the columns 8 to 15, and 0x81 marks both ends: 8 + 15 = 23, and below 64 + 225
    // = 289.
    EXPECT_EQ(tables->sums[1][0x81], 23);
    EXPECT_EQ(tables->sums_of_squares[1][0x81], 289);
    EXPECT_EQ(black_moments(blank(2, 2)), Moments());
    // The spread is the standard deviation plus 0.25: columns 0 and 2 deviate by 1, and the single
    // row by 0.
    EXPECT_EQ(black_moments(drawn({"...", "#.#"})), (Moments{{1, 1}, {1.25, 0.25}}));

    // The row numbers of all these black pixels sum to about 1.5e10, which is beyond 32 bits.
    BasicImage page = blank(3508, 2479);
    page.fill_black();
    const Moments moments = black_pixel_moments(page, tables);
    EXPECT_EQ(moments.mean, (Point2d{1239, 1753.5}));
    // The variance of n consecutive whole numbers is (n * n - 1) / 12.
    EXPECT_NEAR(moments.spread.x, std::sqrt((2479.0 * 2479 - 1) / 12) + 0.25, 1e-6);
    EXPECT_NEAR(moments.spread.y, std::sqrt((3508.0 * 3508 - 1) / 12) + 0.25, 1e-6);

    // One row at the foot of a tall page: the variance down the page rounds below 0 and counts as 0.
    BasicImage tall = blank(99892, 2689);
    for (int x = 0; x < tall.width(); ++x) tall.set_pixel(x, tall.height() - 1, 1);
    const Moments foot = black_moments(tall);
    EXPECT_EQ(foot.mean, (Point2d{1344, 99891}));
    EXPECT_EQ(foot.spread.y, 0.25);
    EXPECT_NEAR(foot.spread.x, std::sqrt((2689.0 * 2689 - 1) / 12) + 0.25, 1e-6);
    // For the same page the version with tables returns an empty result.
    EXPECT_EQ(black_pixel_moments(tall, tables), Moments());
}

TEST(Measures, RefuseAnotherTypeByName)
{
    const BasicImage bits = blank(2, 2), levels = blank(2, 2, grey);
    Box2d box;
    BasicImage map;
    PixelPosition position{0, 0};
    StrokeTrace trace;
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { black_bounding_box(levels, box); }, "black_bounding_box:"},
        {[&] { black_moments(levels); }, "black_moments:"},
        {[&] { within_dilation_distance(bits, levels, 1); }, "within_dilation_distance:"},
        {[&] { grown_mismatch_count(bits, bits, nullptr, &levels); }, "grown_mismatch_count:"},
        {[&] { vertical_stroke_map(levels, map, 5, 3); }, "vertical_stroke_map: max_length"},
        {[&] { horizontal_stroke_map(blank(2, 2, rgb), map, 5, 9); }, "horizontal_stroke_map:"},
        {[&] { trace_stroke_up(bits, 2, position, trace, 0); }, "trace_stroke_up:"},
    };
    for (const auto& [call, name] : cases) EXPECT_THAT(thrown_by(call), testing::StartsWith(name));
}

TEST(Hough, GathersALineInOneCell)
{
    const BasicImage line = drawn({"###", "...", "...", "..."});
    std::vector<uint32_t> votes = {7};
    hough_transform(line, votes, 2, 4);
    // The 7 survives because votes are added to a table enlarged to 2 * 4 cells, not to a cleared
    // one. The three pixels of the line meet in the cell that holds 3.
    EXPECT_THAT(votes, ElementsAre(7, 1, 1, 1, 3, 0, 0, 0));
    int angles, radii;
    hough_transform_default(line, votes, &angles, &radii);
    EXPECT_THAT((std::array{angles, radii, int(votes.size())}), ElementsAre(360, 5, 1800));
}

TEST(Strokes, AreTracedAcrossSideSteps)
{
    BasicImage image = drawn({"...........#", "....#######.", "####........", "....#......."});
    to_grey_in_place(image);
    StrokeTrace trace;
    PixelPosition position{0, 2};
    // A trace shorter than the minimum returns 0 and leaves the position as it was, so the next
    // call starts from the same pixel.
    EXPECT_EQ(trace_stroke_right(image, 12, position, trace), 0);
    EXPECT_EQ(trace_stroke_right(image, 4, position, trace), 11) << "the last point lies 10.3 degrees off";
    EXPECT_EQ(position, (PixelPosition{10, 1}));
    EXPECT_EQ(trace.straight, 4);
    EXPECT_EQ(trace.side_steps, 2);
    EXPECT_EQ(trace_stroke_left(image, 4, position, trace, 2), 9);

    // The turn takes (x, y) to (y, 11 - x), so the start (0, 2) becomes (2, 11) and tracing right
    // becomes tracing up.
    const SharedImage upright = rotate_counter_clockwise(image);
    position = {2, 11};
    EXPECT_EQ(trace_stroke_up(*upright, 4, position, trace, 0), 0) << "a vertical trace is not shortened";
    EXPECT_EQ(trace_stroke_up(*upright, 4, position, trace, 1), 11);
    EXPECT_EQ(trace_stroke_down(*upright, 4, position, trace), 11);
}

TEST(Strokes, AreDarkerTheLonger)
{
    // Row 2 k holds a line of 9 + k pixels.
    const BasicImage lines =
        generated_image({12, 30, bitonal}, [](int x, int y) { return y % 2 == 0 && x < 9 + y / 2; });
    // With limits 10 and 13 a length L gives 255 - 255 * (L - 9) / 4, cut down: 10 gives 191 and
    // 12 gives 63. Length 9 stays white, and from 13 on the level is 0.
    const uint32_t levels[] = {255, 191, 127, 63, 0, 0};
    const BasicImage expected = generated_image(
        {12, 30, grey}, [&](int x, int y) { return lines.get_pixel(x, y) ? levels[y / 2] : 255; });
    BasicImage map;
    horizontal_stroke_map(lines, map, 10, 13);
    EXPECT_EQ(values_of(map), values_of(expected));
    vertical_stroke_map(*rotate_clockwise(lines), map, 10, 13);
    EXPECT_EQ(values_of(map), values_of(*rotate_clockwise(expected)));
    vertical_stroke_map(lines, map, 10, 13);
    // Each line is one pixel high, so none is long enough as a vertical stroke.
    EXPECT_EQ(values_of(map), values_of(uniform(12, 30, 255)));

    const BasicImage stepped = drawn({".....######...", "#####........."});
    horizontal_stroke_map(stepped, map, 10, 13);
    // The two pieces of 5 and 6 pixels count as one stroke of 11, so both ends get 127; neither
    // piece alone reaches the minimum of 10.
    EXPECT_EQ(map.get_pixel(0, 1), 127);
    EXPECT_EQ(map.get_pixel(10, 0), 127);
    EXPECT_THAT(thrown_by([&] { horizontal_stroke_map(lines, map, 10, 8); }), HasSubstr("max_length"));
}

}  // namespace
}  // namespace common::test

/*
 * Checks the run form of bitonal images, where a row is a list of black stretches, and the passes
 * that close, widen or shrink such stretches. The first tests compare run lists with literal
 * values. The last one works out each pixel from its distance to the other colour along one
 * direction and compares that with the pass.
 */
#include "common/image/runs/image_as_runs.h"
#include "common/image/runs/run_morphology.h"
#include "tests/common/image/images.h"

namespace common::test {
namespace {

TEST(ImageAsRuns, ScansComplementsAndPaints)
{
    const Drawing drawing = {"###..#####", "..........", "...#......"};
    const ImageAsRuns runs(drawn(drawing));
    // Both ends of a run are included, and a row without black has an empty list, whose complement
    // is the full width, 0 to 9.
    EXPECT_EQ(runs.rows, (std::vector<Runs>{{{0, 2}, {5, 9}}, {}, {{3, 3}}}));
    EXPECT_EQ(runs.complement_runs()->rows, (std::vector<Runs>{{{3, 4}}, {{0, 9}}, {{0, 2}, {4, 9}}}));
    EXPECT_EQ(drawing_of(*runs.runs_to_basic_image()), drawing);

    const uint8_t bits[] = {0xFF, 0b11110100, 0xFF};
    Runs found;
    // Reading starts at bit 11, the highest bit coming first in a byte, and takes 7 pixels: 1 0 1
    // 0 0 1 1. Positions count from the start bit, and the last run stops at 6 although the next
    // bits are set.
    scan_row_runs(found, bits, 11, 7);
    EXPECT_EQ(found, (Runs{{0, 0}, {2, 2}, {5, 6}}));
}

TEST(ImageAsRuns, AddsShiftedCopiesOfItsOwnRuns)
{
    ImageAsRuns runs(drawn({"...#..##", "......#."}));
    const PlacedRun entries[] = {{runs.rows[1][0], 1}, {runs.rows[0][0], 0}};
    EXPECT_THAT(thrown_by([&] { runs.add_shifted_runs(entries, {0, 1}); }), HasSubstr("outside"));
    // The column shift -2.9 is cut to -2, so 6 becomes 4 and 3 becomes 1. Rows 1 - 0.5 and 0 - 0.5
    // both end up as row 0. The result is sorted, and the touching runs at 3 and 4 stay separate.
    runs.add_shifted_runs(entries, {-2.9, -0.5});
    EXPECT_EQ(runs.rows[0], (Runs{{1, 1}, {3, 3}, {4, 4}, {6, 7}}));
}

TEST(RunMorphology, TreatsEachLineByItself)
{
    // A rule sees a pixel and how far the other colour lies each way. White goes on beyond the image.
    using Rule = bool (*)(bool black, int before, int after, int n);
    // Both distances count from the pixel itself, so before + after - 1 is the length of the white
    // gap, which is filled when shorter than n.
    const Rule close = [](bool black, int before, int after, int n) {
        return black || before + after - 1 < n;
    };
    const Rule widen = [](bool black, int before, int after, int n) {
        return black || std::min(before, after) <= n;
    };
    const Rule shrink = [](bool black, int before, int after, int n) {
        return black && std::min(before, after) > n;
    };
    const struct {
        void (*pass)(BasicImage&, int);
        Rule rule;
        int dx, dy;
    } cases[] = {
        {close_run_gaps_horizontal, close, 1, 0},
        {close_run_gaps_vertical, close, 0, 1},
        {close_run_gaps_diagonal, close, 1, 1},
        {close_run_gaps_antidiagonal, close, -1, 1},
        {widen_runs, widen, 1, 0},
        {widen_runs_vertical, widen, 0, 1},
        {shrink_runs, shrink, 1, 0},
        {shrink_runs_vertical, shrink, 0, 1},
    };
    Random random(1);
    for (int round = 0; round < 160; ++round) {
        const auto& c = cases[round % 8];
        const int n = random.between(-1, 6);
        const auto page = talmir::test::random_shapes(random, random.between(1, 30), random.between(1, 80));
        const auto black = [&](int x, int y) { return talmir::test::black_at(page, x, y); };
        const BasicImage expected = generated_image({page.height, page.width, bitonal}, [&](int x, int y) {
            const auto reach = [&](int sign) {
                // The cap of 9 ends the walk over endless white; n is at most 6, so a longer
                // distance would decide nothing.
                int i = 1;
                while (i < 9 && black(x + sign * i * c.dx, y + sign * i * c.dy) == black(x, y)) ++i;
                return i;
            };
            return c.rule(black(x, y), reach(-1), reach(1), n);
        });
        auto edited = talmir::test::copy(page);
        // The image works on the memory of edited, which is why edited is compared afterwards.
        BasicImage image(edited.view());
        c.pass(image, n);
        ASSERT_TRUE(talmir::test::same_pixels(edited, expected.bitmap())) << round;
    }
}

}  // namespace
}  // namespace common::test

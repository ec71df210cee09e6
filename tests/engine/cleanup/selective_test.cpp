/*
 * Checks the despeckling that cleans a page only where it is crowded with small marks. The helpers
 * build the expected mask the slow way: `is_speckled` judges the window around one pixel, the
 * marked places are collected on a grid or pixel by pixel, and `rounded_off` erodes and then grows
 * them. Random pages with a dense patch must give the same masks and the same cleaned page. The
 * search for speckle cells and the counting of failed checks are tested on fixed input.
 */
#include "engine/cleanup/despeckle/selective.h"

#include "engine/cleanup/despeckle/speckle_cells.h"
#include "engine/core/morphology/run_passes.h"
#include "talmir.h"
#include "tests/engine/cleanup/models.h"

namespace talmir::test {
namespace {

/// Sparse noise with a patch of dense noise.
BitPlane patchy_page(Random& random, int height, int width)
{
    const BitPlane sparse = random_bitmap(random, height, width, 2),
                   dense = random_bitmap(random, height, width, 15);
    const Rect patch = random_rect(random, sparse.bounds()).grown(10);
    return redrawn(sparse,
                   [&](int x, int y) { return black_at(patch.contains(x, y) ? dense : sparse, x, y); });
}

/// Whether both kinds of change, from row and column `first` on, exceed `threshold(area)` around a pixel.
template <class Threshold>
bool is_speckled(ConstBitmap page, Pixel centre, int reach, int first, Threshold threshold)
{
    // The window shrinks at the page's edges, and the threshold with it. In a corner, a reach of
    // 32 leaves 33 * 33 = 1089 pixels, for which level 15 in `sampled_mask` gives 108, so both
    // counts must reach 109.
    const Rect window =
        intersected(Rect{centre.x, centre.x + 1, centre.y, centre.y + 1}.grown(reach), page.bounds());
    int along_rows = 0, along_columns = 0;
    for (int y = std::max(window.y0, first); y < window.y1; ++y) {
        for (int x = std::max(window.x0, first); x < window.x1; ++x) {
            along_rows += x > 0 && black_at(page, x, y) != black_at(page, x - 1, y);
            along_columns += y > 0 && black_at(page, x, y) != black_at(page, x, y - 1);
        }
    }
    return std::min(along_rows, along_columns) > threshold(window.width() * window.height());
}

BitPlane rounded_off(BitPlane mask, int fringe)
{
    for (const Axis axis : {Axis::horizontal, Axis::vertical}) {
        erode_runs(nullptr, axis, 4, mask, mask.bounds());
    }
    return grown(mask, fringe);
}

BitPlane sampled_mask(ConstBitmap page, int level)
{
    BitPlane mask = BitPlane::filled(page.height, page.width, 0);
    if (page.width <= 32 || page.height <= 32) return mask;
    const auto threshold = [=](int area) { return int(float(area) * float(2.0 * level / 300.0)); };
    for (int y = 0; y < page.height; y += 8) {
        bool right_is_marked = true;
        // Goes from right to left because a marked sample fills all 8 columns only if the sample
        // to its right is marked too, and 1 column otherwise. For a width of 70 the first sample
        // is at 69 / 8 * 8 = 64.
        for (int x = (page.width - 1) / 8 * 8; x >= 0; x -= 8) {
            const bool marked = is_speckled(page, {x, y}, 32, 1, threshold);
            if (marked) {
                paint_rect(mask, intersected({x, x + (right_is_marked ? 8 : 1), y, y + 8}, mask.bounds()));
            }
            right_is_marked = marked;
        }
    }
    return rounded_off(std::move(mask), 16);
}

TEST(SelectiveDespeckle, ErasesSpecklesOnlyInsideTheMask)
{
    Random random(1);
    for (int round = 0; round < 24; ++round) {
        const BitPlane page =
            patchy_page(random, round < 2 ? 32 + round : random.between(33, 120), 120 + round);
        // Heights 32 and 33 lie on either side of the size limit. Level -1 makes the threshold
        // negative, so every sample of the second page is marked, while the first page gets an
        // empty mask.
        const int level = round < 2 ? -1 : random.between(8, 25);
        const BitPlane mask = sampled_mask(page, level);
        ASSERT_TRUE(same_pixels(despeckle_selective_buffer(page, level).bitmap(), mask)) << "round " << round;

        // Built before the call, which changes `page` in place. A shape that crosses the mask's
        // edge is judged by its part inside alone.
        const BitPlane expected = either(without(page, mask), without_speckles(both(page, mask), 3));
        ASSERT_EQ(despeckl_selective(PAGE_ARGUMENTS(page), 300, 3, level), 0);
        ASSERT_TRUE(same_bytes(page, expected)) << "round " << round;
    }
}

TEST(SelectiveDespeckle, ClearsAFieldOfDotsAndSparesLoneOnes)
{
    BitPlane page = BitPlane::filled(400, 300, 0);
    for (int y = 1; y < 150; y += 3) {
        for (int x = 1; x < page.width; x += 3) set_pixel(page, x, y, true);
    }
    const Pixel lone[] = {{40, 280}, {160, 290}, {280, 395}, {100, 399}};
    for (const Pixel p : lone) set_pixel(page, p.x, p.y, true);

    BitPlane expected = BitPlane::filled(400, 300, 0);
    for (const Pixel p : lone) set_pixel(expected, p.x, p.y, true);
    BitPlane unmarked = copy(page);
    // Level 150 makes the threshold as large as the window's area, which the changes can never
    // exceed. Level 15 makes it a tenth, and a field with one dot in 9 pixels has about 2 changes
    // per 9 in each direction.
    ASSERT_EQ(despeckl_selective(PAGE_ARGUMENTS(unmarked), 300, 4, 150), 0);
    EXPECT_TRUE(same_bytes(unmarked, page));
    ASSERT_EQ(despeckl_selective(PAGE_ARGUMENTS(page), 300, 4, 15), 0);
    EXPECT_TRUE(same_bytes(page, expected));
}

TEST(SelectiveDespeckle, TheSlowerMasksJudgeEveryPixel)
{
    Random random(2);
    for (int round = 0; round < 6; ++round) {
        const BitPlane page = patchy_page(random, 50, 70);
        // A window of 11 is a reach of 5. With `first` at 1, changes in the page's first row and
        // column are left out, as the incremental mask does.
        const auto expected = [&](int first) {
            const auto tenth = [](int area) { return area / 10; };
            return rounded_off(redrawn(page,
                                       [&](int x, int y) {
                                           return is_speckled(page, {x, y}, 5, first, tenth);
                                       }),
                               9);
        };
        const common::BasicImage image(page.view());
        EXPECT_TRUE(same_pixels(selective_despeckle_incremental(image, {11, 11}).bitmap(), expected(1)));
        EXPECT_TRUE(same_pixels(selective_despeckle_pixelwise(image, {11, 11}).bitmap(), expected(0)));
    }
}

TEST(SpeckleCells, AreThoseAroundALoneSpeckle)
{
    const BitPlane page = BitPlane::filled(8, 21, 0);
    paint_rect(page, {5, 7, 3, 5});
    paint_rect(page, {18, 19, 2, 4});
    const common::BasicImage image(page.view());
    // Each box names its last pixel before its first. Cells start 4 apart, half their size; the
    // one from 8 to 15 is missing because it holds no speckle, and the last is cut off at column
    // 20.
    EXPECT_EQ(find_speckle_cells(image, 8, 8),
              (std::vector<DoubleBox>{
                  {{7, 7}, {0, 0}}, {{11, 7}, {4, 0}}, {{19, 7}, {12, 0}}, {{20, 7}, {16, 0}}}));
    EXPECT_TRUE(find_speckle_cells(image, 1, 8).empty());
}

TEST(SpeckleCells, EachFailedCheckIsCountedAndPrinted)
{
    DespeckleCheckCounters counters;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(speckle_checks_pass(counters, {100, 1, 1, 2, 2}));
    print_despeckle_counters(counters);

    counters.counting = true;
    EXPECT_TRUE(speckle_checks_pass(counters, {100, 15, 13, 4, 6}));
    EXPECT_FALSE(speckle_checks_pass(counters, {100, 16, 13, 4, 7}));
    EXPECT_FALSE(speckle_checks_pass(counters, {100, 4, 1, 7, 4}));
    print_despeckle_counters(counters);
    // Two failing calls add up to six failed checks, so a call goes on checking after its first
    // failure.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nNot counting - debug disabled \n"
              "\nminBlackPixelsCheckFailed 1\nlittleAmountOfBlackCheckFailed 1\n"
              "surroundedByWhiteCheckFailed 2\nspecklesOnlyCheckFailed 2\n");
}

}  // namespace
}  // namespace talmir::test

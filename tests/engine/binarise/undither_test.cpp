/*
 * Checks how halftone screens are found and smoothed. A slow model measures where grey stretches
 * end along rows and columns, picks a reduction from their mean length, and judges the
 * surroundings of each remaining pixel; two fast versions must give the same mask. In these masks
 * 0 marks a screen and 255 leaves the page alone. Further tests cover skipped pixels, the clean-up
 * of the mask, and the blur that it steers.
 */
#include "engine/binarise/undither/undither.h"

#include <gmock/gmock.h>

#include <set>

#include "common/image/filters/convolution.h"
#include "common/image/stats/stretch_tracker.h"
#include "engine/binarise/undither/halftone_mask.h"
#include "engine/core/grey/smooth3x3.h"
#include "tests/engine/binarise/naive.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

using common::BasicImage;

struct Measures {
    Field across, lengths, down, flatness;

    explicit Measures(const Field& p)
        : across{p.height, p.width}, lengths(across), down(across), flatness(across)
    {
        std::vector<common::StretchTracker> columns;
        // Rows are walked one after another, so each column needs a tracker that lives through the
        // whole page, while the row tracker starts afresh.
        for (int x = 0; x < p.width; ++x) columns.push_back({uint8_t(p(x, 0))});
        for (int y = 0; y < p.height; ++y) {
            common::StretchTracker row{uint8_t(p(0, y))};
            for (int x = 0, last_end = 0, flat = 0; x < p.width; ++x) {
                const int left = p(std::max(x - 1, 0), y), amplitude = row.step(left, p(x, y));
                across(x, y) = amplitude >= 40 && x - last_end <= 8;
                // The length must be taken before `last_end` moves on. A weak end, with an
                // amplitude under 40, is not marked but still starts a new length.
                lengths(x, y) = across(x, y) * (x - last_end);
                if (amplitude) last_end = x;
                down(x, y) = columns[x].step(p(x, std::max(y - 1, 0)), p(x, y)) >= 40;
                flat = std::abs(p(x, y) - left) <= 20 ? flat + 1 : 0;
                // A run counts from its 11th pixel and weighs more as it grows: 10 gives 0, 11
                // gives 1, 25 gives 2.
                flatness(x, y) = flat > 10 ? flat / 10 : 0;
            }
        }
    }
};

struct NaiveMask {
    Field mask;
    int transition_width, mean_length;
};

NaiveMask naive_mask(const Field& page, int window)
{
    const Measures full(page);
    const Summary steep = summary(full.lengths, page.bounds());
    const int mean = steep.nonzero ? int(float(steep.sum) / float(steep.nonzero) + 0.5) : 0;
    // Dots 3 to 7 pixels long are judged on a page reduced by that length, if at least 51 lengths
    // support it. With window 33 and mean 4, 33 / 4 = 8 is raised to 17, so the reach is 8 reduced
    // pixels.
    const int f = mean >= 3 && mean <= 7 && steep.nonzero >= 51 ? mean : 1;
    const int reach = std::max(window / f, 17) / 2;
    const Field working = field_from((page.height + f - 1) / f, (page.width + f - 1) / f,
                                     [&](int x, int y) { return page(x * f, y * f); });
    const Measures reduced(working);

    int widths = 0, marked = 0;
    const Field mask = each(working, [&](int x, int y) {
        if (working.width <= reach || working.height <= reach) return 255;
        const Rect near = intersected(around(x, y, reach), working.bounds());
        // Lengths come from the full page, so the window is scaled up. For f = 4, reach 8 and x =
        // 10 it spans columns 5 to 72, which is 17 * 4; for f = 1 it is the plain window around x.
        const Summary lengths = summary(full.lengths, {(x - reach - 1) * f + 1, (x + reach) * f + 1,
                                                       (y - reach - 1) * f + 1, (y + reach) * f + 1});
        const int k1 = summary(reduced.across, near).sum, k2 = summary(reduced.down, near).sum;
        const int e = lengths.nonzero ? int(float(lengths.sum) / float(lengths.nonzero) + 0.5) : 0;
        // Near an edge both limits shrink with the cut window, but `b` goes by its width alone. A
        // full 17 by 17 window gives 14 for both; with mean 2 and e = 2 they can become 3 and 56.
        int a = int(0.05f * float(near.width() * near.height())), b = near.width() * near.width() * 5 / 100;
        if (mean == 2 && e >= 2 && k1 >= 51) a /= e * e;
        if (mean == 2) b *= e * e;
        // The test is lopsided at exactly 3 : 2. Counts of 30 across and 20 down pass, 20 across
        // and 30 down do not.
        const bool balanced = k1 <= k2 ? 2 * k2 < 3 * k1 : 2 * k1 <= 3 * k2;
        if (summary(reduced.flatness, near).sum >= b || k1 <= a || k2 <= a || !balanced) return 255;
        widths += e, ++marked;
        return 0;
    });
    // Each verdict is spread over its f by f pixels, while the transition width stays in pixels of
    // the full page.
    return {each(page, [&](int x, int y) { return mask(x / f, y / f); }), marked ? widths / marked : 0, mean};
}

TEST(Undither, TheMaskFollowsTheModelOnEveryTarget)
{
    Random random(1);
    std::set<int> marking_lengths;
    for (const double period : {2.0, 3.1, 4.0, 4.7, 6.0, 8.3, 10.0, 13.7}) {
        for (const int window : {17, 33}) {
            SCOPED_TRACE(testing::Message() << "period " << period << ", window " << window);
            // Pages may be lower than the reach, which takes the early way out of the model.
            const int scale = period < 5 ? 20 : int(4 * period),
                      height = random.between(scale / 2, 3 * scale),
                      width = random.between(3 * scale, 4 * scale);
            const GreyPlane page =
                halftone_scan(random, height, width, {0, width - scale / 2, 0, height - 5}, period);
            const NaiveMask expected = naive_mask(Field::of(page), window);
            // Lengths count as covered just when the page got marks, so an all-white mask cannot
            // satisfy the check below.
            if (expected.transition_width) marking_lengths.insert(expected.mean_length);
            on_every_target([&] {
                for (const auto find : {binarise_to_grey, binarise_to_grey_integral}) {
                    const HalftoneMask found =
                        find(BasicImage(page.view()), {.window = {window, window}}, false);
                    EXPECT_TRUE(same_pixels(found.mask.grey(), grey_of(expected.mask)));
                    EXPECT_EQ(found.transition_width, expected.transition_width);
                }
            });
        }
    }
    EXPECT_THAT(marking_lengths, testing::IsSupersetOf({1, 2, 3, 4}))
        << "the pages no longer reach every road";
}

TEST(Undither, SkippedPixelsRepeatTheJudgedOnes)
{
    Random random(2);
    const GreyPlane page = halftone_scan(random, 70, 91, {20, 70, 10, 60}, 4);
    const BasicImage image(page.view());
    const Field all = Field::of(binarise_to_grey(image, {.window = {17, 17}}, false).mask.grey());
    // Neither 91 / 4 nor 70 / 3 comes out even, so cut blocks at the right and bottom are covered
    // too.
    const Field expected = each(all, [&](int x, int y) { return all(x / 4 * 4, y / 3 * 3); });
    EXPECT_TRUE(
        same_pixels(binarise_to_grey(image, {{17, 17}, {4, 3}}, false).mask.grey(), grey_of(expected)));
}

TEST(Undither, ThePostpassJoinsMarksDropsThinOnesAndWidensTheRest)
{
    const GreyPlane marks = GreyPlane::filled(120, 200, 255), expected = copy(marks);
    // The gap of 59 between the first two marks is closed, the gaps of 60 to the others are not.
    // The joined mark is 9 high and survives; those 8 wide or 8 high vanish. What is left, columns
    // 10 to 72 and rows 10 to 18, grows by 5 on each side.
    for (const Rect& mark : {Rect{10, 12, 10, 19}, {71, 73, 10, 19}, {133, 141, 10, 19}, {10, 100, 79, 87}})
        fill_rows(marks.part(mark), 0);
    fill_rows(expected.part({5, 78, 5, 24}), 0);
    BasicImage mask(marks.view());
    region_mask_postpass(mask);
    EXPECT_TRUE(same_pixels(mask.grey(), expected));
}

TEST(Undither, SmoothsOnlyInsideTheMaskAsWideAsTheScreenAsks)
{
    Random random(3);
    for (const auto& [period, sigma] : {std::pair{4.0, 0}, {6.0, 3}, {10.0, 4}}) {
        SCOPED_TRACE(period);
        const GreyPlane page = halftone_scan(random, 200, 330, {0, 200, 0, 200}, period), result = copy(page);
        const BasicImage image(page.view());
        const Field mask = Field::of(binarise_to_grey(image, {.window = {33, 33}}, true).mask.grey());
        // Both outcomes must occur, or the comparison below could pass without testing one of
        // them.
        ASSERT_EQ(std::pair(mask(100, 100), mask(329, 100)), std::pair(0, 255));

        BasicImage smoothed(image), half_done(image);
        // A sigma of 0 in the table stands for the 3 by 3 smoothing; the others blur along columns
        // first, then rows.
        if (sigma) {
            common::GaussianKernelCache cache;
            convolve_with_kernel(image, half_done, gaussian_kernel_cache_get(cache, sigma).column, 255);
            convolve_with_kernel(half_done, smoothed, gaussian_kernel_cache_get(cache, sigma).row, 255);
        } else {
            smooth3x3(2, page, smoothed.grey());
        }
        bi_undither_adaptive(2, result, 299);
        EXPECT_TRUE(same_pixels(result, grey_of(each(mask, [&](int x, int y) {
                                    return (mask(x, y) ? image : smoothed).row(y)[x];
                                }))));
    }
}

TEST(Undither, AMaskOfATwentiethIsNotBlurred)
{
    Random random(4);
    const GreyPlane page = random_plane<8>(random, 10, 10, 10), mask = GreyPlane::filled(10, 10, 255);
    common::GaussianKernelCache cache;
    for (const int marked : {5, 6}) {
        for (const Blur blur : {Blur::gaussian, Blur::box}) {
            // The mask is shared by the rounds and its marks only grow, from 5 to 6 of 100 pixels.
            // Five is exactly a twentieth and must leave the page as it is; six must change it.
            std::fill_n(mask.data, marked, 0);
            const GreyPlane result = copy(page);
            BasicImage image(result.view());
            smooth_masked_regions(cache, image, BasicImage(mask.view()), 3, blur);
            EXPECT_EQ(bool(same_pixels(result, page)), marked == 5);
        }
    }
}

}  // namespace
}  // namespace talmir::test

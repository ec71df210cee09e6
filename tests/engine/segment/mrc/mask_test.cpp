/*
 * Small drawn or random pages go through the mask steps, and the results are compared with
 * pictures painted by hand or with a slower calculation made pixel by pixel. The first tests cover
 * shape filtering, removal of single pixels, rescaling and reduction of a one-bit page. The later
 * ones cover components: Verdict works out both sides of the contrast test on its own, and
 * check_contrast_limits then places the limits exactly on and just past those values. Rectangles
 * are half-open and written as x0, x1, y0, y1.
 */
#include "engine/segment/mrc/mask/mask.h"

#include <numeric>

#include "engine/core/grey/surroundings.h"
#include "engine/core/raster/bitmap_ops.h"
#include "engine/segment/mrc/mask/morphology.h"
#include "tests/support/pictures.h"

namespace talmir::test {
namespace {

// White is painted after black, so a white rectangle cuts a hole where the two overlap. That is
// how a light letter inside a dark panel is made.
BitPlane page_with(std::initializer_list<Rect> black, std::initializer_list<Rect> white = {})
{
    BitPlane page = BitPlane::filled(200, 400, 0);
    for (const Rect& rect : black) paint_rect(page, rect);
    for (const Rect& rect : white) paint_rect(page, rect, Colour::white);
    return page;
}

TEST(MrcMask, OnlyThinShapesAndLinesAreCandidates)
{
    // Sizes as width by height: thin is 14 by 16, thick 17 by 17, rule 300 by 2 and upright 2 by
    // 150. The cases below place their limits around these numbers: a last value of 16 parts thin
    // from thick, and a third value of 200 drops upright but keeps rule.
    const Rect thin{20, 36, 10, 26}, thick{50, 67, 10, 27}, rule{50, 350, 40, 42}, upright{370, 372, 20, 170};
    const Rect panel{20, 220, 60, 180}, letter{60, 64, 90, 120};
    const BitPlane page = page_with({thin, thick, rule, upright, panel}, {letter});
    const struct {
        ShapeLimits limits;
        BitPlane expected;
    } cases[] = {
        {{true, 4, 128, 128, 16}, page_with({thin, rule, upright, letter})},
        {{false, 4, 128, 128, 16}, page_with({thin, rule, upright})},
        {{false, 4, 128, 128, 1}, page_with({rule, upright})},
        {{false, 4, 200, 128, 1}, page_with({rule})},
        {{false, 4, 0, 16, 18}, page_with({rule, upright})},
        {{false, 4, 0, 0, 18}, page_with({thin, thick, rule, upright})},
    };
    int row = 0;
    for (const auto& [limits, expected] : cases) {
        SCOPED_TRACE(row++);
        // The 0x55 pattern leaves stray black bits wherever the pass fails to write, and the
        // comparison includes the padding bits. The pass gets a copy of the page so that each case
        // starts from the same pixels.
        const BitPlane mask = BitPlane::filled(page.height, page.width, 0x55);
        ASSERT_EQ(mrc_mask_pass(nullptr, limits, copy(page), mask), 0);
        EXPECT_TRUE(same_pixels(with_padding(mask), with_padding(expected)));
    }
}

TEST(MrcMask, IsolatedPixelsStayOnlyInTheOuterRowsAndBytes)
{
    const BitPlane page =
        bitmap_from({".............#............", "#.......#.................", "...............#......#..#",
                     "................#.........", "..........#..............."});
    const BitPlane cleaned = BitPlane::blank_like(page), expected = copy(page);
    // These two pixels have no black neighbour and lie in inner rows and inner bytes. The pixels
    // at column 15 of row 2 and column 16 of row 3 touch diagonally, so they stay. Column 0 of row
    // 1 and column 25 of row 2 are alone too, but sit in the first and last byte of their rows.
    set_pixel(expected, 8, 1, false);
    set_pixel(expected, 22, 2, false);
    mrc_remove_isolated_pixels(page, cleaned);
    EXPECT_EQ(drawing_of(cleaned), drawing_of(expected));

    // Column 19 ends a row of 20 pixels in a middle byte; the padding bit beside it is a neighbour.
    for (const bool padding_set : {false, true}) {
        BitPlane lone = BitPlane::filled(3, 20, 0);
        set_black(lone.row(1), 19);
        // Column 20 is past the width of 20, yet it touches column 19 of the next row diagonally.
        // The result therefore depends on a padding bit, and callers that want the lone pixel gone
        // must keep their padding white.
        if (padding_set) set_black(lone.row(0), 20);
        const BitPlane out = BitPlane::blank_like(lone);
        mrc_remove_isolated_pixels(lone, out);
        EXPECT_EQ(black_at(out, 19, 1), padding_set);
        EXPECT_TRUE(same_pixels(with_padding(out.rows(0, 1)), with_padding(lone.rows(0, 1))));
    }
}

TEST(MrcMask, RescalingInterpolatesAndGivesTiesToBlack)
{
    Random random(1);
    for (int round = 0; round < 100; ++round) {
        const BitPlane src = random_bitmap(random, random.between(1, 12), random.between(1, 150), 30);
        // Factor 0 keeps the size, 1 doubles the width, 2 doubles the height and 3 picks unrelated
        // sizes. The shift binds more loosely than the division, so the height is shifted by
        // factor / 2 and the width by factor % 2.
        const int factor = round % 4;
        const BitPlane dst =
            factor == 3 ? random_bitmap(random, random.between(1, 24), random.between(1, 300), 50)
                        : random_bitmap(random, src.height << factor / 2, src.width << factor % 2, 50);
        const BitPlane expected = BitPlane::blank_like(dst);
        for (int i = 0; i < dst.height * dst.width; ++i) {
            const int x = i % dst.width, y = i / dst.width;
            // The step is cut to a whole number of 1/16384 pixels before it is multiplied by x,
            // and the order matters for an exact match. From 10 columns to 3 the step is 54613, so
            // x = 2 reads from 109226 / 16384, about 6.667.
            const double u = x * (src.width * 16384 / dst.width) / 16384.0;
            const double v = y * (src.height * 16384 / dst.height) / 16384.0;
            double black = 0;
            for (int corner = 0; corner < 4; ++corner) {
                const int column = static_cast<int>(u) + corner % 2, row = static_cast<int>(v) + corner / 2;
                // A corner past the last column or row takes the colour of the last one, so its
                // weight still counts and the four weights always add up to 1.
                if (black_at(src, std::min(column, src.width - 1), std::min(row, src.height - 1))) {
                    black += (1 - std::abs(column - u)) * (1 - std::abs(row - v));
                }
            }
            // When a width is doubled, odd columns fall halfway between two source pixels. One
            // black and one white neighbour then give exactly 0.5, which counts as black.
            set_pixel(expected, x, y, black >= 0.5);
        }
        ASSERT_EQ(rescale_bitonal_fixed(src, dst), 0);
        ASSERT_TRUE(same_pixels(with_padding(dst), with_padding(expected)));
    }
}

TEST(MrcMask, FromBitonalAloneKeepsNoLinesAndReduces)
{
    mrc_handle handle;
    handle.inverted_text = 0;
    const BitPlane page = page_with({{10, 20, 10, 14}, {50, 350, 40, 42}, {50, 52, 40, 190}});
    const BitPlane mask(100, 200), expected = BitPlane::filled(100, 200, 0);
    // The small block comes out at half its size, while the horizontal and vertical lines vanish,
    // although the mask pass of the earlier test keeps such lines.
    paint_rect(expected, {5, 10, 5, 7});
    ASSERT_EQ(mrc_mask_from_bitonal(&handle, page, mask), 0);
    EXPECT_TRUE(same_pixels(mask, expected));
    // Swapping source and destination asks for a mask larger than its page, which this call
    // refuses.
    EXPECT_EQ(mrc_mask_from_bitonal(&handle, mask, page), -1);
    EXPECT_EQ(mrc_mask_from_bitonal(nullptr, page, mask), -1);
}

/// The two sides of the photo test of one component, from two passes over its pixels.
struct Verdict {
    // A pixel is an edge if a white pixel lies among its neighbours inside the bitmap; the page
    // border alone does not make one. Ring values are gathered at edge pixels from grey outside
    // the sample, and a negative mean says that no such grey was found.
    Verdict(const ComponentRuns& runs, ConstBitmap bitmap, ConstBitmap sample, ConstGrey grey)
    {
        std::vector<int> whole, interior, ring;
        for (const PixelRun run : runs) {
            for (int x = run.x0, y = run.y; x < run.x1; ++x) {
                bool edge = false;
                for (int i = 0; i < 9; ++i) {
                    const int u = x - 1 + i % 3, v = y - 1 + i / 3;
                    edge |= bitmap.bounds().contains(u, v) && !black_at(bitmap, u, v);
                }
                const int around =
                    ring_mean(grey, x, y, [&](int u, int v) { return !black_at(sample, u, v); });
                whole.push_back(grey.row(y)[x]);
                if (!edge) interior.push_back(whole.back());
                if (edge && around >= 0) ring.push_back(around);
                // Step -1 looks left, up and diagonally up-left, step 1 the opposite way.
                // Neighbours off the page are left out of the integer mean, and a side without
                // neighbours adds nothing.
                for (const int step : {-1, 1}) {
                    int sum = 0, count = 0;
                    for (const auto& [dx, dy] : {std::pair{step, 0}, {0, step}, {step, step}}) {
                        if (!grey.bounds().contains(x + dx, y + dy)) continue;
                        sum += grey.row(y + dy)[x + dx], ++count;
                    }
                    if (count) roughness += (sum / count - whole.back()) * (sum / count - whole.back());
                }
            }
        }
        const double pixels = whole.size();
        // With five or more interior pixels their mean squared deviation is scaled up to the whole
        // component. One to four give half their plain sum, and a shape without interior falls
        // back on a quarter of the sum over its pixels.
        const double inside = interior.size() >= 5 ? pixels * variance(interior) / interior.size()
                              : !interior.empty()  ? variance(interior) / 2
                                                   : variance(whole) / 4;
        contrast = mean(ring) - mean(whole);
        // The weights 900, 1100 and 128 must match those handed to ContrastTest in
        // check_contrast_limits. Each ring value also adds a fixed 128000, so 20 of them add
        // 2560000 even on flat paper.
        unevenness = 900 * (ring.empty() ? 0 : pixels * variance(ring) / ring.size()) + 1100 * inside +
                     ring.size() * 128 * 1000.0;
    }

    static int mean(const std::vector<int>& values)
    {
        return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0) / values.size();
    }

    static double variance(const std::vector<int>& values)
    {
        // The result is the sum of squared deviations, not divided by the count, and it is taken
        // around the mean cut to a whole number.
        const int middle = mean(values);
        return std::accumulate(values.begin(), values.end(), 0.0, [&](double sum, int value) {
            return sum + (value - middle) * (value - middle);
        });
    }

    int contrast;
    double unevenness, roughness = 0;
};

TEST(MrcComponents, TheRingMeanCountsEachBorderPixelOfTheClippedWindowOnce)
{
    Random random(3);
    for (int round = 0; round < 200; ++round) {
        const GreyPlane grey = random_plane<8>(random, random.between(1, 12), random.between(1, 40));
        const BitPlane sample = random_bitmap(random, grey.height, grey.width, random.between(0, 90));
        for (int i = 0; i < grey.height * grey.width; ++i) {
            const int x = i % grey.width, y = i / grey.width;
            const Rect window = intersected({x - 2, x + 3, y - 2, y + 3}, grey.bounds());
            int sum = 0, count = 0;
            for (int v = window.y0; v < window.y1; ++v) {
                for (int u = window.x0; u < window.x1; ++u) {
                    // The border belongs to the window after clipping. At the top left corner of a
                    // large enough page the window is 3 by 3, so the pixel itself is on the border
                    // and counts as well.
                    const bool border =
                        v == window.y0 || v == window.y1 - 1 || u == window.x0 || u == window.x1 - 1;
                    if (border && !black_at(sample, u, v)) sum += grey.row(v)[u], ++count;
                }
            }
            ASSERT_EQ(mrc_neighbour_mean(grey, sample, x, y), count ? sum / count : -1) << x << ", " << y;
        }
    }
}

/// Checks the turning points of the contrast test on every component of `bitmap`; returns how many it judged.
int check_contrast_limits(ConstBitmap bitmap, ConstGrey grey)
{
    const BitPlane sample = BitPlane::blank_like(bitmap);
    // Growing the shapes by one pixel keeps the blurred fringe beside a component out of its ring
    // mean.
    dilate_bits_3x3(bitmap, sample);
    int judged = 0;
    const auto check = [&](const Component&, const ComponentRuns& runs) {
        const Verdict verdict(runs, bitmap, sample, grey);
        const auto rejects = [&](int min_contrast, int photo) {
            return ContrastTest({min_contrast, photo, 900, 1100, 128}, grey, bitmap, sample)
                .mrc_contrast_test(runs);
        };
        // Zero for both limits rejects nothing, not even a component that is lighter than its
        // surroundings.
        EXPECT_FALSE(rejects(0, 0));
        // With the largest photo factor the contrast limit alone can reject. Such a component has
        // no turning point to test, so it is not counted as judged.
        if (verdict.contrast < 1) {
            EXPECT_TRUE(rejects(1, INT_MAX));
            return;
        }
        // This is the smallest whole factor whose product with the roughness reaches the
        // unevenness. For 2500001 and 1000 it is 2501, and 2500 must already reject.
        const int photo = static_cast<int>(std::ceil(verdict.unevenness / verdict.roughness));
        EXPECT_FALSE(rejects(verdict.contrast, photo));
        EXPECT_TRUE(rejects(verdict.contrast + 1, photo));
        EXPECT_TRUE(rejects(verdict.contrast, photo - 1));
        ++judged;
    };
    for_each_component(nullptr, bitmap, bitmap.bounds(), Colour::black, check);
    return judged;
}

TEST(MrcComponents, TheContrastTestTurnsExactlyAtItsLimits)
{
    Random random(2);
    int judged = 0;
    for (int round = 0; round < 60; ++round) {
        const BitPlane bitmap = random_shapes(random, random.between(1, 30), random.between(1, 80));
        const GreyPlane grey(bitmap.height, bitmap.width);
        for (int i = 0; i < grey.height * grey.width; ++i) {
            // Shapes get 0 to 100 and the ground 155 to 255, so a component with ring values has a
            // contrast of at least 55 and reaches the factor checks.
            grey.data[i] =
                random.between(0, 100) + (black_at(bitmap, i % grey.width, i / grey.width) ? 0 : 155);
        }
        judged += check_contrast_limits(bitmap, grey);
    }
    // Without this the test would pass even if the components all left by the early return.
    EXPECT_GT(judged, 100);
}

TEST(MrcComponents, TheContrastTestSumsALargeComponentBeyond32Bits)
{
    // A checkered square of 160000 pixels: its squares, variances and roughness all pass 2^31.
    const Rect square{5, 405, 5, 405};
    BitPlane bitmap = BitPlane::filled(410, 410, 0);
    paint_rect(bitmap, square);
    const GreyPlane grey = GreyPlane::filled(410, 410, 255);
    for (int y = square.y0; y < square.y1; ++y) {
        // An inner pixel of 0 sees neighbours of 200, 200 and 0, whose mean is 133, and adds 17689
        // for each side. Over 160000 pixels the roughness comes to about 5.7 thousand million.
        for (int x = square.x0; x < square.x1; ++x) grey.row(y)[x] = (x + y) % 2 ? 200 : 0;
    }
    EXPECT_EQ(check_contrast_limits(bitmap, grey), 1);
}

TEST(MrcComponents, AcceptedOnesAreErasedCountedAndPaintedInClosingOrder)
{
    const Drawing drawing{"#.#...#.###.", "#.#.....###.", "#.......###.",
                          "....##......", ".##.........", "......##...."};
    const Drawing rejected{"......#.###.", "........###.", "........###.",
                           "............", ".##.........", "............"};
    const BitPlane protect = BitPlane::filled(6, 12, 0);
    // This marks the right pixel of the pair in row 4, which is enough to keep the whole pair out
    // of the accepted ones.
    set_pixel(protect, 2, 4, true);
    const GreyPlane page = GreyPlane::filled(6, 12, 255);
    page.row(0)[0] = 10, page.row(1)[0] = 11, page.row(2)[0] = 11;

    for (const Colour colour : {Colour::black, Colour::white}) {
        const BitPlane bitmap = bitmap_from(drawing);
        // Inverting the drawing turns its shapes white, so both colours must lead to the same
        // histograms, layer and remaining pixels.
        if (colour == Colour::white) bitmap_invert(bitmap);
        std::vector<uint8_t> layer(8, 255);
        SizeHistogram heights{}, widths{};
        const ComponentOutputs outputs{mean_colour_painter<1>(page, {layer.data(), 2, 4, 4}), &heights,
                                       &widths};
        ASSERT_EQ(mrc_segment_lists(nullptr, {colour, 3, 1, protect}, bitmap, outputs), 0);

        if (colour == Colour::white) bitmap_invert(bitmap);
        EXPECT_EQ(drawing_of(bitmap), rejected);
        // Each layer cell covers 3 by 3 page pixels. The bar in column 2 ends in row 1 and the bar
        // in column 0 in row 2, so the latter paints the shared first cell last, with (10 + 11 +
        // 11) / 3 = 10. Shapes of grey 255 leave 254, which stays distinct from the unpainted 255.
        EXPECT_EQ(layer, (std::vector<uint8_t>{10, 255, 255, 255, 255, 254, 254, 255}));
        // Index is size: two accepted shapes are one row high, one has two rows and one has three.
        EXPECT_EQ(heights, (SizeHistogram{0, 2, 1, 1}));
        EXPECT_EQ(widths, (SizeHistogram{0, 2, 2}));
    }
}

}  // namespace
}  // namespace talmir::test

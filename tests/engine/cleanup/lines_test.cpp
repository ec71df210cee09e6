/*
 * Checks the removal of ruled lines and underlines by rebuilding each call from simple run passes
 * and pixel-wise set operations. Random pages and settings go through both the call and the model,
 * and the results have to agree byte for byte. Drawn pages with a rule, a stroke, a bar and a dash
 * show the intended effect in both directions, with the shapes transposed for the vertical one.
 * Further tests bound the memory, count pixels in a zone, and check the segment lists that
 * underline removal fills.
 */
#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "engine/cleanup/lines/line_removal.h"
#include "engine/cleanup/lines/underlines.h"
#include "engine/core/morphology/run_passes.h"
#include "talmir.h"
#include "tests/engine/cleanup/models.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/page_generator.h"

namespace talmir::test {
namespace {

// Horizontal has to come first: the tests index this with a condition that is true for vertical.
constexpr Axis axes[] = {Axis::horizontal, Axis::vertical};

// One run pass as data, so that a model can be written as a list. `n` is the length the pass works
// with.
struct Step {
    int (*pass)(logger_holder*, Axis, int, Bitmap, Rect);
    Axis axis;
    int n;
};

BitPlane after(ConstBitmap page, Rect window, std::initializer_list<Step> steps)
{
    BitPlane result = BitPlane::copy_of(page);
    // The steps run in the order listed, each on what the one before it left, so swapping two of
    // them changes the model.
    for (const Step& step : steps) step.pass(nullptr, step.axis, step.n, result, window);
    return result;
}

BitPlane after(ConstBitmap page, std::initializer_list<Step> steps)
{
    return after(page, page.bounds(), steps);
}

/// A square page with the given shapes, which are transposed for the vertical axis.
BitPlane page_with(Axis along, std::initializer_list<Rect> shapes)
{
    // The page is square so that a transposed shape fits wherever the original does.
    BitPlane page = BitPlane::filled(240, 240, 0);
    for (const Rect r : shapes) {
        paint_rect(page, along == Axis::horizontal ? r : Rect{r.y0, r.y1, r.x0, r.x1});
    }
    return page;
}

// Rectangles are x0, x1, y0, y1 with open ends. The rule is 200 by 3 and is crossed by the stroke,
// the bar is 20 thick, and the dash is 127 long.
constexpr Rect rule{10, 210, 30, 33}, stroke{50, 52, 10, 50}, bar{10, 210, 100, 120}, dash{10, 137, 200, 202};

TEST(LineRemoval, TakesARuleAndLeavesStrokesBarsAndDashes)
{
    for (const Axis along : axes) {
        const bool horizontal = along == Axis::horizontal;
        // The stroke is expected whole, including the pixels it shares with the rule.
        const BitPlane expected = page_with(along, {stroke, bar, dash});
        const BitPlane page = page_with(along, {rule, stroke, bar, dash}), second = copy(page);

        // The handle works on the pixels of `page` itself, so the page has to outlive it. No
        // setting is changed, so this also pins down the defaults.
        lrm_handle* handle = lrm_init_mem(PAGE_ARGUMENTS(page));
        EXPECT_EQ((horizontal ? lrm_do_horz : lrm_do_vert)(handle), 0);
        EXPECT_EQ(lrm_exit(handle), 0);
        EXPECT_TRUE(same_pixels(page, expected));

        // A thickness of 16 spares the bar with its 20 rows, and a length of 128 spares the dash
        // by one pixel.
        EXPECT_EQ((horizontal ? linerm_h : linerm_v)(PAGE_ARGUMENTS(second), 16, 128, 2, 64, 2, 1), 0);
        EXPECT_TRUE(same_pixels(second, expected));
    }
}

TEST(LineRemoval, EachSettingAndTheZoneReachTheirStep)
{
    // Both arrays list the settings in the same order, as the index into them is also the index
    // into `n`.
    const std::array horizontal_setters{lrm_set_horz_min_length, lrm_set_horz_max_thickness,
                                        lrm_set_horz_max_gap,    lrm_set_horz_dilate,
                                        lrm_set_horz_clean_x,    lrm_set_horz_clean_y};
    const std::array vertical_setters{lrm_set_vert_min_length, lrm_set_vert_max_thickness,
                                      lrm_set_vert_max_gap,    lrm_set_vert_dilate,
                                      lrm_set_vert_clean_x,    lrm_set_vert_clean_y};
    Random random(1);
    for (int round = 0; round < 120; ++round) {
        const BitPlane page = random_page(random, round);
        const bool horizontal = random.chance(50);
        const Axis along = axes[!horizontal];
        lrm_handle* handle = lrm_init_mem(PAGE_ARGUMENTS(page));

        Rect zone = random_rect(random, page.bounds());
        // An empty zone is refused, and so are the two that reach one pixel past the page. None of
        // them may replace the zone in force, which is the whole page until one has been accepted.
        EXPECT_EQ(lrm_set_zone(handle, zone.x0, zone.x1, zone.y0, zone.y1), zone.empty() ? -1 : 0);
        EXPECT_EQ(lrm_set_zone(handle, 0, page.width + 1, 0, 1), -1);
        EXPECT_EQ(lrm_set_zone(handle, 0, 1, 0, page.height + 1), -1);
        if (zone.empty()) zone = page.bounds();
        int n[6];
        for (int i = 0; i < 6; ++i) {
            // The settings of the other direction get 99, which would spoil the result if the call
            // read one of them.
            n[i] = random.between(0, i < 2 ? 12 : 3);
            (horizontal ? horizontal_setters : vertical_setters)[i](handle, n[i]);
            (horizontal ? vertical_setters : horizontal_setters)[i](handle, 99);
        }

        BitPlane lines = after(
            page, zone,
            {{fill_gaps, along, n[2]}, {dilate_runs, across(along), n[3]}, {remove_short_runs, along, n[0]}});
        // The horizontal call drops the pixels that filling and dilating added before it goes on,
        // while the vertical one carries them into the next dilations.
        if (horizontal) lines = both(lines, page);
        // These two go by x and y, not along and across the line, so they are the same for both
        // directions.
        lines =
            after(lines, zone, {{dilate_runs, Axis::horizontal, n[4]}, {dilate_runs, Axis::vertical, n[5]}});
        // The second part puts back the long runs across the line, which are strokes that cross
        // it. It also restores everything outside the zone, where `lines` still equals the page
        // and the subtraction leaves nothing.
        const BitPlane expected =
            either(without(page, lines), after(page, zone, {{remove_short_runs, across(along), n[1]}}));

        EXPECT_EQ((horizontal ? lrm_do_horz : lrm_do_vert)(handle), 0);
        lrm_exit(handle);
        ASSERT_TRUE(same_bytes(page, expected)) << "round " << round;
    }
}

TEST(LineRemoval, EachArgumentOfTheOneShotCallsReachesItsStep)
{
    Random random(2);
    for (int round = 0; round < 120; ++round) {
        const BitPlane page = random_page(random, round);
        const Axis along = axes[random.chance(50)], cross = across(along);
        const int thickness = random.between(0, 6), length = random.between(0, 12),
                  gap = random.between(0, 3), solid_length = random.between(0, 12),
                  solid_gap = random.between(0, 3), dilate = random.between(0, 2);

        // What survives here is solid in both directions, such as pictures and bars.
        const BitPlane solid = after(page, {{remove_short_runs, along, solid_length},
                                            {fill_gaps, cross, solid_gap},
                                            {remove_short_runs, cross, thickness}});
        // The two differences together are the pixels that are black in exactly one of `page` and
        // `solid`, so solid areas drop out before lines are looked for.
        const BitPlane lines = after(
            either(without(page, solid), without(solid, page)),
            {{fill_gaps, along, gap}, {remove_short_runs, along, length}, {dilate_runs, cross, dilate}});
        // These are the pixels whose run across the line is short enough for a rule. Others stay
        // even where a line was found, which protects crossing strokes.
        const BitPlane thin = without(page, after(page, {{remove_short_runs, cross, thickness}}));
        // Filling mends strokes that were cut where the line went. The intersection with `page`
        // lets it bring back old pixels but add no new ones.
        const BitPlane expected =
            both(page, after(without(page, both(lines, thin)), {{fill_gaps, cross, thickness}}));

        const auto remove = along == Axis::horizontal ? linerm_h : linerm_v;
        ASSERT_EQ(remove(PAGE_ARGUMENTS(page), thickness, length, gap, solid_length, solid_gap, dilate), 0);
        ASSERT_TRUE(same_bytes(page, expected)) << "round " << round;
    }
}

TEST(LineRemoval, NeedsAtMostFourPagesOfMemory)
{
    const BitPlane page = BitPlane::filled(3508, 2480, 0);
    lrm_handle* handle = lrm_init_mem(PAGE_ARGUMENTS(page));
    // The handle exists before the measurement starts, so this peak covers the two removals alone.
    // In `with_handle` its creation is measured too.
    const int64_t peak = peak_heap_of([&] {
        lrm_do_horz(handle);
        linerm_h(PAGE_ARGUMENTS(page), 16, 128, 2, 64, 2, 1);
    });
    lrm_exit(handle);
    EXPECT_LE(peak, 4 * page.size_bytes());

    const BitPlane text = draw_bitonal_page();
    const auto with_handle = [](Bitmap p, int32_t (*run)(lrm_handle*)) {
        lrm_handle* on_text = lrm_init_mem(PAGE_ARGUMENTS(p));
        run(on_text);
        lrm_exit(on_text);
    };
    const std::function<void(Bitmap)> calls[] = {
        [&](Bitmap p) { with_handle(p, lrm_do_horz); },
        [&](Bitmap p) { with_handle(p, lrm_do_vert); },
        [](Bitmap p) { linerm_h(PAGE_ARGUMENTS(p), 16, 128, 2, 64, 2, 1); },
        [](Bitmap p) { linerm_v(PAGE_ARGUMENTS(p), 16, 128, 2, 64, 2, 1); },
    };
    // Each call gets the page with its lines, not what the call before it left.
    for (const auto& call : calls) {
        const BitPlane page = copy(text);
        EXPECT_LE(peak_heap_of([&] { call(page); }), 4 * page.size_bytes());
    }
}

TEST(LineRemoval, CountsBlackPixelsUpToALimit)
{
    const BitPlane page = page_with(Axis::horizontal, {rule});
    // The zone meets the rule in columns 10 to 100 and rows 31 and 32, which makes 91 * 2 = 182
    // pixels. The next call stops at its limit of 100, and the last one fails because 257 lies
    // beyond the 240 columns.
    EXPECT_EQ(count_zone_black_pixels(1000, page, {3, 101, 31, 60}), 182);
    EXPECT_EQ(count_zone_black_pixels(100, page, {3, 101, 31, 60}), 100);
    EXPECT_EQ(count_zone_black_pixels(100, page, {3, 257, 31, 60}), -1);
}

TEST(Underlines, LongComponentsOfTheFilteredPageAreKeptAndProjected)
{
    Random random(3);
    for (int round = 0; round < 120; ++round) {
        const BitPlane page = random_page(random, round), dst = copy(page);
        // The call gets a stride but no width, so it treats the padding bits as pixels, and the
        // model has to do the same.
        const ConstBitmap src = with_padding(page);
        // Colour 0 looks for black components and erases the short ones. Colour 1 looks for white
        // ones and blackens the short ones. Colour 2 looks for white ones too but changes nothing,
        // as they are set to what they were.
        const int colour = round % 3, direction = random.between(0, 2), limit = random.between(0, 8),
                  cross_length = random.between(0, 5), line_length = random.between(0, 9),
                  dilation = random.between(0, 2);
        const Axis along = axes[direction != 0];
        const Rect columns = random_rect(random, src.bounds());

        BitPlane expected = both(src, after(src, {{dilate_runs, across(along), dilation},
                                                  {remove_short_runs, along, cross_length}}));
        // This takes out the pixels in long runs across the line, leaving what is thin enough for
        // an underline.
        expected = without(expected, after(expected, {{remove_short_runs, across(along), line_length}}));
        // Pixels outside the columns count as neither colour, so a component is cut at their edge
        // and measured by the part inside.
        const BitPlane searched = redrawn(expected, [&](int x, int y) {
            return x >= columns.x0 && x < columns.x1 && black_at(expected, x, y) == (colour == 0);
        });
        // A set, because a row or column covered by several long components counts once in the
        // result.
        std::set<int> covered;
        for (const Blob& blob : blobs_of(searched)) {
            const bool is_long = (direction ? blob.box.height() : blob.box.width()) > limit;
            for (const Pixel p : blob.pixels) {
                is_long ? void(covered.insert(direction ? p.y : p.x))
                        : set_pixel(expected, p.x, p.y, colour == 1);
            }
        }

        ASSERT_EQ(extract_underline(colour, direction, limit, cross_length, line_length, dilation, src.data,
                                    dst.data, src.height, src.stride, columns.x0, columns.x1),
                  std::ssize(covered));
        ASSERT_TRUE(same_bytes(dst, expected)) << "round " << round;
    }
}

TEST(Underlines, TheSegmentListIsLimited)
{
    const BitPlane page = BitPlane::filled(401, 1024, 0), dst = copy(page);
    // The byte 0xAA blackens every other pixel, and every other row stays white, so no two pixels
    // touch. The first 1000 columns of 200 rows give 500 * 200 = 100,000 segments.
    for (int y = 0; y < 400; y += 2) fill_rows(page.rows(y, y + 1), 0xAA);
    const auto extract = [&] {
        return extract_underline(0, 1, 0, 0, 9, 0, page.data, dst.data, page.height, page.stride, 0, 1000);
    };
    EXPECT_EQ(extract(), 200);
    // Row 400 was blank until now. Its pixel is segment 100,001, one more than the list takes.
    set_pixel(page, 0, 400, true);
    EXPECT_EQ(extract(), -1);
}

TEST(Underlines, RemovalListsTheLinesAndMendsTheStrokes)
{
    constexpr Rect second_rule{20, 230, 150, 152};
    for (const Axis along : axes) {
        const bool horizontal = along == Axis::horizontal;
        const BitPlane page = page_with(along, {rule, stroke, second_rule, dash});
        SegmentList found, segments;
        ASSERT_EQ((horizontal ? remove_underlines_h : remove_underlines_v)(nullptr, page, {150, 60, 0, 0, 6},
                                                                           found),
                  0);
        // The last dilation gives the stroke a pixel of the rule on either side.
        EXPECT_TRUE(same_pixels(page, page_with(along, {stroke, {49, 53, 30, 33}, dash})));

        // The checks below read the copy, so they also show that it is complete.
        ASSERT_EQ(copy_line_segments(nullptr, segments, found), 0);
        ASSERT_EQ(line_segment_count(segments), 2);
        // The coordinates below are those of the page that was not transposed.
        if (!horizontal) continue;
        // The lower rule is at the head of the list.
        EXPECT_EQ(get_line_segment(segments, segments.head()), second_rule);
        uint16_t middles[3] = {};
        EXPECT_EQ(line_segment_midpoints(segments, {}), -1);
        // With room for one value the call writes one and reports 1, not the number of segments.
        // An empty target is an error.
        EXPECT_EQ(line_segment_midpoints(segments, {middles, 1}), 1);
        EXPECT_EQ(line_segment_midpoints(segments, middles), 2);
        // The middles are (10 + 210) / 2 = 110 and (20 + 230) / 2 = 125. The upper rule comes
        // first although the other one heads the list, and the spare slot stays 0.
        EXPECT_THAT(middles, testing::ElementsAre(110, 125, 0));
    }
}

}  // namespace
}  // namespace talmir::test

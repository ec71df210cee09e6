/*
 * Checks how connected pixels are gathered into boxes with their counts, which boxes are dropped,
 * and what is reported when a step fails. `extracted` scans a whole page without keeping runs,
 * while other tests pass a run list and sort or repaint it. `ZoneScan` collects the sides of a
 * contour, builds their row order and then scans only inside it, also with a coarser mask or a
 * grey page. The last test uses it to try the filter that compares a mark's grey with its
 * surroundings.
 */
#include "engine/core/components/extraction.h"

#include <gmock/gmock.h>

#include <set>

#include "engine/core/components/box_filter.h"
#include "engine/core/log/loggers.h"
#include "tests/support/pictures.h"
#include "tests/support/refusals.h"

namespace talmir::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<Rect> rects_of(const BoxList& boxes)
{
    std::vector<Rect> rects;
    for (const stt_box& box : boxes) rects.push_back(box.rect());
    return rects;
}

BoxList extracted(ConstBitmap page, component_limits limits = {}, bool drop_border = false)
{
    BoxList boxes;
    EXPECT_EQ(extract_components(nullptr, {limits}, Colour::black, drop_border, page, page.bounds(), boxes,
                                 nullptr),
              0);
    return boxes;
}

TEST(Extraction, CountsRunsBranchesPixelsAndBoundary)
{
    // A run is an unbroken stretch of one row, so the ring has 1 + 2 + 1 = 4. The last count is
    // not the plain perimeter: two stacked pixels have 6 outer edges, but 8 is expected.
    const std::pair<Drawing, std::array<int64_t, 4>> cases[] = {
        {{"#"}, {1, 1, 1, 4}},           {{"#", "#"}, {2, 1, 2, 8}},
        {{"#.", ".#"}, {2, 1, 2, 10}},   {{"#.#", "###"}, {3, 2, 5, 14}},
        {{"###", "#.#"}, {3, 2, 5, 16}}, {{"###", "#.#", "###"}, {4, 2, 8, 24}},
    };
    for (const auto& [drawing, counts] : cases) {
        const BoxList boxes = extracted(bitmap_from(drawing));
        ASSERT_EQ(boxes.count(), 1);
        const stt_box& box = boxes[0];
        EXPECT_EQ((std::array<int64_t, 4>{box.nb_runs, box.nb_branches, box.nb_pixels, box.boundary}),
                  counts);
        // Without a run list the box refers to no runs, although it has counted them.
        EXPECT_THAT((std::array<int, 3>{box.ref_y, box.first_run, box.run_count}),
                    ElementsAre(box.y1, no_item, 0));
    }
}

TEST(Extraction, LimitsAndTheBorderDropComponents)
{
    const BitPlane page = bitmap_from({
        "......#.......",
        "#.###...###...",
        "..###.#.###..#",
        "..###.........",
        ".......#......",
    });
    const Rect square{2, 5, 1, 4}, flat{8, 11, 1, 3}, dot{6, 7, 2, 3};
    EXPECT_EQ(extracted(page).count(), 7);
    EXPECT_THAT(rects_of(extracted(page, {}, true)), ElementsAre(square, dot, flat));
    // A component needs more than `min_pixels`, so `flat` goes with exactly 6. One side of 3 does
    // not break a `max_dim` of 3: `flat` is 3 by 2 and stays, while `square` is 3 by 3 and goes.
    EXPECT_THAT(rects_of(extracted(page, {.min_pixels = 6})), ElementsAre(square));
    EXPECT_THAT(rects_of(extracted(page, {.max_dim = 3, .min_pixels = 1})), ElementsAre(flat));

    BoxList boxes;
    // The window's columns are given backwards, from 5 to 2, and must work like 2 to 5.
    EXPECT_EQ(extract_components(nullptr, {}, Colour::black, false, page, {5, 2, 0, 5}, boxes, nullptr), 0);
    EXPECT_THAT(rects_of(boxes), ElementsAre(square));
}

TEST(Extraction, SortedRunsPaintThePageAgain)
{
    Random random(1);
    const BitPlane page = random_bitmap(random, 40, 70, 58);
    BoxList boxes;
    RunList runs;
    // Erased nodes are used again from the last one down, so the top rows' runs get falling nodes.
    for (int i = 0; i < 200; ++i) runs.add({});
    for (int i = 0; i < 200; ++i) runs.erase(i);
    ASSERT_EQ(extract_components(nullptr, {}, Colour::white, false, page, page.bounds(), boxes, &runs), 0);
    ASSERT_EQ(sort_component_runs(nullptr, boxes, runs), 0);

    // Starts all black, so a white run that was lost or misplaced would leave a difference from
    // the page.
    BitPlane painted = BitPlane::filled(40, 70, 0xFF);
    for (const stt_box& box : boxes) {
        std::vector<std::pair<int, int>> starts;
        for (const run& r : runs_of(box, runs)) starts.emplace_back(r.y, r.x0);
        EXPECT_TRUE(std::ranges::is_sorted(starts));
        EXPECT_EQ(std::ssize(starts), box.run_count);
        paint_run_list(colour_from_code(box.colour), painted, box.first_run, runs);
    }
    EXPECT_TRUE(same_pixels(painted, page));
}

TEST(Extraction, ACrowdedListGivesUpItsSmallestComponents)
{
    // Every other row holds 500 dashes, of the length that `length_of` gives for it.
    const auto sizes_kept = [](int rows, auto length_of) {
        // Dashes start every 4 columns and are at most 3 long, with an empty row between the
        // filled ones, so each stays a component of its own.
        BitPlane page = BitPlane::filled(2 * rows, 2000, 0);
        for (int i = 0; i < 500 * rows; ++i) {
            fill_bit_run(page.row(i / 500 * 2), i % 500 * 4, length_of(i / 500), 1);
        }
        std::array<int, 4> sizes{};
        for (const stt_box& box : extracted(page)) ++sizes[box.nb_pixels];
        return sizes;
    };
    EXPECT_THAT(sizes_kept(63, [](int) { return 1; }), ElementsAre(0, 31500, 0, 0));
    // The 63 * 500 = 31500 dashes above are all kept, but 64 rows make 32000 and the list gives up
    // a whole size at once: all 31500 single pixels go and the 500 pairs stay. In the next case
    // 75000 pairs go and 50 * 500 = 25000 triples stay.
    EXPECT_THAT(sizes_kept(64, [](int row) { return row ? 1 : 2; }), ElementsAre(0, 0, 500, 0));
    EXPECT_THAT(sizes_kept(200, [](int row) { return row % 4 ? 2 : 3; }), ElementsAre(0, 0, 0, 25000));
}

TEST(Extraction, FailuresAreReportedStepByStep)
{
    const BitPlane page = bitmap_from({"#.#", "###", "...", ".#."});
    using Codes = std::vector<uint32_t>;
    std::set<Codes> seen;
    const auto note = [](void* codes, uint32_t, uint32_t, uint32_t code) {
        return static_cast<Codes*>(codes)->push_back(code), 0;
    };
    const auto attempt = [&](logger_holder& log, Rect window) {
        BoxList boxes;
        RunList runs;
        return extract_components(&log, {}, Colour::black, false, page, window, boxes, &runs) < 0
                   ? -1
                   : boxes.count();
    };
    for_each_refusal([&](Refusal& refusal) {
        Codes codes;
        // Reserved outside `during`, so that noting a code needs no memory there and cannot be
        // refused itself.
        codes.reserve(8);
        logger_holder log = boost::make_shared<QimLogger_from_functor_4>(note, &codes, severity_error, 0, 1);
        const int result = refusal.during([&] { return attempt(log, page.bounds()); });
        EXPECT_EQ(result, refusal.happened() ? -1 : 2);
        seen.insert(codes);
    });
    // Each entry is the sequence of codes from one attempt. A set is enough, as several refusals
    // may end in the same sequence.
    EXPECT_EQ(seen, (std::set<Codes>{{}, {34}, {257}, {34, 9, 257}, {34, 16, 257}}));

    logger_holder none;
    // Both calls also run with an empty logger holder. A window past the largest coordinate is an
    // error, while one without columns simply holds no components.
    EXPECT_EQ(attempt(none, {0, max_coordinate + 1, 0, 1}), -1);
    EXPECT_EQ(attempt(none, {1, 1, 0, 4}), 0);
}

struct ZoneScan {
    /// Each side is its row, start and end.
    explicit ZoneScan(std::initializer_list<std::array<int, 3>> contour)
    {
        for (const auto& [pos, start, end] : contour) qim_zn_sides_add_one(zone, sides, pos, start, end);
        // Must follow the loop, since the order is built from the sides collected so far.
        zn_zone_build_row_order(zone, sides);
    }

    BoxList scan(const ComponentSource& source, const component_params& params = {},
                 logger_holder* log = nullptr) const
    {
        BoxList boxes;
        EXPECT_EQ(scan_components(log, params, Colour::black, false, source, zone, sides, boxes, nullptr), 0);
        return boxes;
    }

    zn_zone zone;
    SideList sides;
};

TEST(Extraction, ScansOnlyInsideAZoneAndAddsTheMask)
{
    const ZoneScan u_shape{{0, 0, 2}, {4, 2, 9}, {1, 9, 12}, {8, 12, 0}};
    const BoxList whole = u_shape.scan({BitPlane::filled(8, 16, 0xFF)});
    EXPECT_THAT(rects_of(whole), ElementsAre(Rect{0, 12, 0, 8}));
    // The left arm is 2 by 4, the right arm 3 by 3 and the base 12 by 4, which makes 65. The black
    // columns from 12 on lie outside the zone.
    EXPECT_EQ(whole[0].nb_pixels, 2 * 4 + 3 * 3 + 12 * 4);

    // The mask has a quarter of the page's size each way, so one of its pixels covers 4 by 4. The
    // pair in its lower row covers columns 8 to 16, and the zone cuts that off at 12.
    const BitPlane white = BitPlane::filled(8, 16, 0), mask = bitmap_from({"#...", "..##"});
    EXPECT_THAT(rects_of(u_shape.scan({.page = white, .mask = mask})),
                ElementsAre(Rect{8, 12, 4, 8}, Rect{0, 2, 0, 4}));
}

TEST(BoxFilter, KeepsOnlySolidMarksThatStandOut)
{
    const Rect square{5, 11, 5, 11};
    BitPlane page = BitPlane::filled(16, 16, 0);
    paint_rect(page, square);
    const ZoneScan all{{0, 0, 16}, {16, 16, 0}};

    // Ink 150 differs from the background of 200 by exactly the 50 that `dforeback` asks for and
    // is kept; 151 differs by 49 and is dropped. Empty texts match any log.
    const struct {
        int ink, texture;
        bool photo_test;
        int kept;
        const char* opening;
        const char* figures;
    } cases[] = {
        {150, 0, false, 1, "", ""},
        {151, 0, false, 0, "<ZN_BOXES_DROP_INTENSITY>\n<LOG_BITMAP_BYTE",
         "iil_backg=200 - iil_foreg0=151 [lessThan] iia_dforeback=50\n</ZN_BOXES>\n"},
        // Towards each corner: 10 edge pixels differ by 100 from their neighbours' mean, the corner by 150.
        {50, 0, true, 1, "<ZN_BOXES_GOOD>\n",
         "dbl_photo=156800 * factor_photo=20 [lessThan] ( dbl_backg=0 + dbl_foreg=0 + iil_nb=20 ) * "
         "750\ndiff=1.216e+06\n"},
        {50, 40, true, 0, "<ZN_BOXES_DROP_GRADIENT>\n", "dbl_foreg=57600 "},
    };
    for (const auto& c : cases) {
        GreyPlane grey = GreyPlane::filled(16, 16, 200);
        for (int y = square.y0; y < square.y1; ++y) {
            // With a texture of 40, rows 5 to 7 get 90 and rows 8 to 10 get 10, each 40 away from
            // the mean of 50. Over 36 pixels the squares add up to 36 * 1600 = 57600, the
            // `dbl_foreg` expected in the log.
            std::fill_n(grey.row(y) + square.x0, square.width(), c.ink + (y < 8 ? c.texture : -c.texture));
        }
        logger_holder log = boost::make_shared<QimLoggerFomrString>(severity_trace, trace_box_filter, 1);
        const component_params params{{.dforeback = 50, .factor_photo = 20}, c.photo_test};
        EXPECT_EQ(all.scan({page, grey}, params, &log).count(), c.kept);
        EXPECT_THAT(log->get_text(), testing::AllOf(HasSubstr(c.opening), HasSubstr(c.figures)));
    }
    // The square touches (4, 4) only at a corner, which counts as a neighbour. Places outside a
    // bitmap must not count as white.
    EXPECT_TRUE(has_black_neighbour(page, 4, 4));
    EXPECT_FALSE(has_white_in_5x5(BitPlane::filled(3, 3, 0xFF), 0, 0));
}

}  // namespace
}  // namespace talmir::test

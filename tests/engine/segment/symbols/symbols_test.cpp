/*
 * Tests the symbol matcher behind the tm_ calls and the page enhancer, comparing them with
 * naive_symbols on random pages and with small drawings worked out by hand. A typical test opens a
 * handle, runs it on a page and reads the result back through `listed`, which also checks the
 * reported counts. A run edits the page it is given, so tests that need the original keep a copy.
 * Other tests call the inner steps directly to set up offsets or to look at the state between two
 * steps.
 */
#include <gmock/gmock.h>

#include <memory>

#include "engine/core/components/extraction.h"
#include "engine/core/raster/bitmap_ops.h"
#include "engine/segment/symbols/clustering.h"
#include "engine/segment/symbols/measures.h"
#include "engine/segment/symbols/page_edits.h"
#include "engine/segment/symbols/representatives.h"
#include "talmir.h"
#include "tests/engine/segment/symbols/naive_symbols.h"
#include "tests/support/pictures.h"
#include "tests/support/refusals.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

using Handle = std::unique_ptr<tm_handle, decltype(&tm_upset)>;

Handle open()
{
    return {tm_setup(), tm_upset};
}

int run_on(const Handle& handle, Bitmap page)
{
    return tm_do(handle.get(), page.data, page.height, page.width, page.stride);
}

// Follows the chain of symbols and, within each, the chain of its instances; both end at -1. The
// totals reported by the handle must equal what was walked, which also holds for the empty list
// after a failed run.
std::vector<ListedSymbol> listed(const Handle& handle)
{
    const tm_handle* h = handle.get();
    std::vector<ListedSymbol> all;
    uint32_t instances = 0, x, y, count;
    for (int s = tm_get_symbol_first(h); s != -1; s = tm_get_symbol_next(h, s)) {
        all.push_back({s, {}});
        for (int i = tm_get_symbol_first_instance(h, s); i != -1; i = tm_get_instance_next_in_symbol(h, i)) {
            EXPECT_EQ(tm_get_instance_position(h, i, &x, &y), 0);
            all.back().instances.push_back({i, static_cast<int>(x), static_cast<int>(y)});
            ++instances;
        }
    }
    EXPECT_TRUE(tm_get_nsymbols(h, &count) == 0 && count == all.size());
    EXPECT_TRUE(tm_get_ninstances(h, &count) == 0 && count == instances);
    return all;
}

/// The outline of `box`, `stroke` pixels thick, with pixels stuck to its outside by `percent` chance.
PixelSet ragged_box(Random& random, Rect box, int stroke, int percent)
{
    PixelSet pixels;
    for (int y = box.y0 - 1; y <= box.y1; ++y) {
        for (int x = box.x0 - 1; x <= box.x1; ++x) {
            // The loops go one pixel beyond the box on each side. Inside, only the outline is
            // drawn, so a box no thicker than two strokes is solid; the ring outside it gets the
            // stray pixels.
            if (box.contains(x, y) ? !box.grown(-stroke).contains(x, y) : random.chance(percent)) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

/// Four rows of shapes of nearly one size, the outer ones cut by the edges of the page.
BitPlane ragged_page(Random& random, int width, int height, int across)
{
    // A shape is at most two pixels wider than `width` and has a stray pixel on either side, so a
    // pitch of 5 more leaves at least one white column between neighbours. Taking 4 off the page
    // size cuts the last shapes at the edge.
    const int pitch_x = width + 5, pitch_y = height + 5;
    BitPlane page = random_bitmap(random, 4 * pitch_y - 4, across * pitch_x - 4, 0);
    const int stroke = random.between(1, 3), percent = random.between(0, 25);
    for (int y0 = 0; y0 < page.height; y0 += pitch_y) {
        for (int x0 = 0; x0 < page.width; x0 += pitch_x) {
            const Rect box{x0, x0 + width + random.between(0, 2), y0, y0 + height + random.between(0, 1)};
            for (const auto& [x, y] : ragged_box(random, box, stroke, percent)) {
                if (page.bounds().contains(x, y)) set_pixel(page, x, y, true);
            }
        }
    }
    return page;
}

/// Rows of dashes of ragged lengths and ends, some with a speck above, so that symbols of unlike widths
/// merge.
BitPlane ragged_dashes(Random& random)
{
    BitPlane page = random_bitmap(random, 60, 200, 0);
    const int base = random.between(14, 40), spread = random.between(2, 9), rows = random.between(1, 2);
    for (int y = 2; y + rows < 58; y += rows + 3) {
        for (int x = 2; x < 190;) {
            const int length = base + random.between(-spread, spread);
            if (x + length >= 198) break;
            for (int r = 0; r < rows; ++r) {
                // Each pixel row loses at most one pixel at either end, so a speck above the first
                // or last column still touches the dash diagonally.
                const int cut_left = random.between(0, 1), cut_right = random.between(0, 1);
                for (int i = cut_left; i < length - cut_right; ++i) set_pixel(page, x + i, y + r, true);
            }
            if (random.chance(30)) set_pixel(page, x + random.between(0, length - 1), y - 1, true);
            // The gap of three columns keeps neighbouring dashes apart. The loop ends when the
            // next dash would come too close to the right edge.
            x += length + 3;
        }
    }
    return page;
}

/// Whether an instance of a symbol that elects its representative lies, at its offset, beyond the frame of
/// the present one.
bool outgrows_its_representative(const SymbolSet& set)
{
    for (const symbol& s : set.symbols) {
        const stt_box& present = set.instances[s.first];
        const Rect frame{0, frame_size(present.width()), 0, frame_size(present.height())};
        // The first instance in the chain is the present representative. Symbols with fewer than
        // three instances are passed over, since they hold no election.
        for (int32_t i = s.first; s.count >= 3 && i != no_item; i = set.instances[i].next_box) {
            const stt_box& instance = set.instances[i];
            const int x = frame_border + instance.ref_x, y = frame_border + instance.ref_y;
            if (!frame.contains({x, x + instance.width(), y, y + instance.height()})) return true;
        }
    }
    return false;
}

/// Whether one of the two elections of representatives meets such an instance.
bool an_election_meets_an_outgrown_instance(ConstBitmap page, int threshold)
{
    // Goes through the matching by hand, in the order of a real run, to look at the offsets just
    // before each election. The first look must come before tm_choose_representatives, which may
    // change them; the second comes after merging, where the last election would follow.
    SymbolSet set;
    extract_components(nullptr, {.limits{.max_dim = INT16_MAX, .min_pixels = 1}}, Colour::black, false, page,
                       page.bounds(), set.instances, &set.runs);
    tm_sort_instances(set.instances);
    const FrameStore frames(set);
    const MatchLimits limits = MatchLimits::for_threshold(threshold);
    SymbolIndex index(set, frames, limits);
    for (int32_t i = set.instances.head(); i != no_item; i = set.instances.next(i)) {
        tm_match_instance(i, set, index);
    }
    bool met = outgrows_its_representative(set);
    tm_choose_representatives(set, frames);
    tm_merge_symbols(set, frames, limits);
    return met || outgrows_its_representative(set);
}

OwnedFrame frame_of(const NaiveFrame& naive)
{
    // A naive frame already includes its border, while OwnedFrame is given the box without one.
    // The pixels then keep their coordinates, which holds only as long as both borders are equally
    // wide.
    OwnedFrame frame(Rect{0, naive.width, 0, naive.height}.grown(-frame_border));
    for (const auto& [x, y] : naive.pixels) set_pixel(frame.pixels(), x, y, true);
    return frame;
}

TEST(Symbols, TheComparisonEqualsANaiveOne)
{
    Random random(1);
    int agreeing = 0;
    // With the border, 26, 58 and 122 give frames about 32, 64 and 128 pixels wide, close to the
    // ends of words and to the size at which the strict test stops.
    for (const int width : {3, 26, 54, 58, 122}) {
        for (int round = 0; round < 30; ++round) {
            const int height = width == 122 ? 123 : random.between(1, 9);
            const Rect box{9, 9 + width + random.between(0, 2), 9, 9 + height + random.between(0, 2)};
            const PixelSet base = ragged_box(random, box, 3, round);
            // Adds a few stray pixels to the shared shape. In some rounds one more lies far to the
            // right or below, which makes the two frames very unlike in size.
            const auto with_stray_pixels = [&](int right, int down) {
                PixelSet pixels = base;
                for (const int x : {box.x0 - random.between(0, 1), box.x1 - random.between(0, 1)}) {
                    pixels.insert({x, random.between(box.y0, box.y1 - 1)});
                }
                if (random.chance(50)) pixels.insert({random.between(box.x0, box.x1 - 1), box.y0 - 1});
                if (right + down > 0) pixels.insert({box.x1 + right, box.y1 + down});
                return NaiveFrame::around(pixels);
            };
            NaiveFrame a = with_stray_pixels(round % 5 == 1 ? 40 : 0, round % 5 == 2 ? 7 : 0);
            // Every fifth round compares with a separately drawn outline instead of the shared
            // shape.
            NaiveFrame b = NaiveFrame::around(round % 5 == 3 ? ragged_box(random, box, 3, 20) : base);
            if (random.chance(50)) std::swap(a, b);
            const Alignment expected = naive_compare(a, b);
            agreeing += expected.score > 0;
            on_every_target([&] {
                const Alignment found = tm_compare_shifted(frame_of(a), frame_of(b));
                EXPECT_EQ(found.score, expected.score) << width << " " << round;
                EXPECT_EQ(found.offset, expected.offset) << width << " " << round;
            });
        }
    }
    // Most pairs could score 0 on both sides and still agree, so more than 30 of the 150 have to
    // match.
    EXPECT_GT(agreeing, 30);
}

TEST(Symbols, OnlyLargeShapesAreSparedTheStrictTest)
{
    Random random(1);
    // With the border these are 127 and 128 pixels high, either side of the limit of 128.
    for (const int height : {123, 124}) {
        const NaiveFrame whole = NaiveFrame::around(ragged_box(random, {0, 124, 0, height}, 1, 0));
        NaiveFrame broken = whole;
        // Takes one pixel from the top line. Its place has black neighbours only to the left and
        // right, which the strict test does not accept for the middle of a line, so the score is 0
        // at height 123.
        broken.pixels.erase({50, frame_border});
        EXPECT_EQ(tm_compare_shifted(frame_of(whole), frame_of(broken)).score > 0, height == 124);
    }
}

TEST(Symbols, TheResultsEqualThoseOfNaiveMatching)
{
    Random random(2);
    for (const int threshold : {-100, 0, 30, 50, 60, 75, 90, 100}) {
        const BitPlane pages[] = {random_bitmap(random, 40, 60, 15), ragged_page(random, 6, 1, 10),
                                  ragged_page(random, 4, 5, 10), ragged_page(random, 11, 12, 6),
                                  ragged_page(random, 255, 2, 1)};
        for (const BitPlane& page : pages) {
            const Handle handle = open();
            tm_set_threshold(handle.get(), threshold);
            // Worked out before the runs, since they clear isolated pixels in the page itself.
            // Later runs on the same page still give this list, as a single pixel never forms a
            // symbol.
            const auto expected = naive_symbols(page, threshold);
            on_every_target([&] {
                ASSERT_EQ(run_on(handle, page), 0);
                EXPECT_EQ(listed(handle), expected) << threshold << ", page " << &page - pages;
            });
        }
    }
}

TEST(Symbols, ASymbolKeepsItsRepresentativeWhenItsInstancesCannotElectAnother)
{
    // Three equal dashes, which the offsets place in different rows of the first one's frame, or one of them
    // beyond it. Either way there is no majority to elect by.
    const BitPlane page = bitmap_from({"###.###.###"});
    // A frame has two white pixels round the dash, so its pixels are in row 2, columns 2 to 4.
    // Offsets -2 and -1 put the others in rows 0 and 1, where no pixel gets two votes. An offset
    // of -3 leads to row -1, and 3 to the right reaches column 7 of a frame 7 wide. In the last
    // case the majority is the first dash itself.
    const struct {
        const char* name;
        Offset second, third;
    } cases[] = {{"no majority", {0, -2}, {0, -1}},
                 {"above the frame", {0, -3}, {0, 0}},
                 {"beyond the right edge", {3, 0}, {0, 0}},
                 {"nothing moves when the first is best", {1, 0}, {0, 0}}};
    for (const auto& c : cases) {
        SymbolSet set = find_symbols({}, copy(page));
        ASSERT_EQ(set.symbols.count(), 1);
        // A reference, so `first` and `last` are read again after the election.
        symbol& dashes = set.symbols[set.symbols.head()];
        ASSERT_EQ(dashes.count, 3);
        const int32_t first = dashes.first, second = set.instances[first].next_box, third = dashes.last;
        set_offset(set.instances[second], c.second);
        set_offset(set.instances[third], c.third);

        tm_choose_representatives(set, FrameStore(set));
        std::vector<int32_t> chain;
        for (int32_t i = dashes.first; i != no_item; i = set.instances[i].next_box) chain.push_back(i);
        EXPECT_EQ(chain, (std::vector{first, second, third})) << c.name;
        EXPECT_EQ(dashes.last, third) << c.name;
        EXPECT_EQ(Offset(set.instances[second].ref_x, set.instances[second].ref_y), c.second) << c.name;
        EXPECT_EQ(Offset(set.instances[third].ref_x, set.instances[third].ref_y), c.third) << c.name;
    }
}

TEST(Symbols, RaggedDashesWhoseInstancesOutgrowTheirRepresentativeAreMatched)
{
    Random random(128);
    const BitPlane page = ragged_dashes(random);
    for (const int threshold : {40, 60}) {
        SCOPED_TRACE(threshold);
        // Makes sure that the page really holds the case to be tested. A different seed or a
        // change to ragged_dashes may produce a page without it, and the comparison below would
        // then prove little.
        EXPECT_TRUE(an_election_meets_an_outgrown_instance(page, threshold));
        const Handle handle = open();
        tm_set_threshold(handle.get(), threshold);
        ASSERT_EQ(run_on(handle, page), 0);
        EXPECT_EQ(listed(handle), naive_symbols(page, threshold));
    }
}

TEST(Symbols, IsolatedPixelsGoExceptInTheOuterRowsAndBytes)
{
    Random random(3);
    const BitPlane page = random_bitmap(random, 40, 100, 8, 15), expected = copy(page);
    // Rows are 15 bytes long, so these columns cover bytes 1 to 13, including padding after column
    // 99. The first and last rows and bytes keep their isolated pixels.
    for (int y = 1; y < 39; ++y) {
        for (int x = 8; x < 112; ++x) {
            int black = 0;
            for (int i = 0; i < 9; ++i) black += is_black(page.row(y - 1 + i / 3), x - 1 + i % 3);
            // The one black pixel may also be a neighbour; then this pixel is white already and
            // clearing it changes nothing. Counting in `page` rather than in `expected` keeps
            // earlier removals out of the count.
            if (black == 1) set_pixel(expected, x, y, false);
        }
    }
    ASSERT_EQ(run_on(open(), page), 0);
    EXPECT_TRUE(same_pixels(with_padding(page.view()), with_padding(expected.view())));
}

// Three rings of which two are flawed, a bar, a dot of two pixels and a speck.
const Drawing rings{
    "...................................",  //
    ".####...#####..#####..####.........",  //
    ".#...#..#...#..#...#...............",  //
    ".#...#..#...#..#...#........#...#..",  //
    ".#...#..#...#..#...#............#..",  //
    ".#####..#####...####...............",
};

TEST(Symbols, EnhancingRedrawsEveryInstanceAsTheBestOne)
{
    const BitPlane original = bitmap_from(rings);
    Drawing drawing = rings;
    // The first ring lacks its upper right corner and the third its lower left one. The complete
    // ring in the middle becomes the representative, so both corners are filled in; the speck at
    // column 28 disappears.
    drawing[1][5] = drawing[5][15] = '#';
    drawing[3][28] = '.';
    const BitPlane cleaned = copy(original);
    set_pixel(cleaned, 28, 3, false);

    for_each_refusal([&](Refusal& refusal) {
        const BitPlane page = copy(original);
        const int status =
            refusal.during([&] { return ienhance(page.data, page.height, page.width, page.stride); });
        EXPECT_EQ(status, refusal.happened() ? -1 : 0);
        // After a failure the page has lost its speck but nothing else has been redrawn, so no
        // half-finished replacement remains.
        EXPECT_EQ(drawing_of(page), status == 0 ? drawing : drawing_of(cleaned));
    });

    const BitPlane replaced = copy(original), rendered = copy(original);
    const SymbolSet set = find_symbols({}, replaced);
    tm_replace_instances(set, replaced);
    EXPECT_EQ(drawing_of(replaced), drawing);
    tm_render_replacements(set, rendered);
    // The middle ring is the representative, and the bar and the dot have no others like them, so
    // none of these is replaced. Rendering draws just the two replaced rings, hence the rest is
    // blanked before comparing.
    paint_rect(replaced, {8, 13, 0, 6}, Colour::white);
    paint_rect(replaced, {22, 35, 0, 6}, Colour::white);
    EXPECT_TRUE(same_pixels(rendered, replaced));
}

TEST(Symbols, OnlyReportedInstancesAreErased)
{
    const struct {
        decltype(&tm_set_max_dim) set;
        uint16_t value;
        // The rings have 15, 16 and 15 pixels, the bar 4 and the dot 2, and the speck is gone in
        // each case. A minimum of 2 spares the dot, a maximum of 5 spares the rings, which are 5
        // by 5, and leaving out singletons spares the bar and the dot.
        int pixels_left;
    } cases[] = {{tm_set_min_pixels, 0xFFFF, 0},
                 {tm_set_min_pixels, 2, 2},
                 {tm_set_max_dim, 5, 15 + 16 + 15},
                 {tm_set_no_singleton, 1, 4 + 2}};
    for (const auto& c : cases) {
        const BitPlane page = bitmap_from(rings);
        const Handle handle = open();
        tm_set_instances_removal(handle.get(), 256);
        c.set(handle.get(), c.value);
        ASSERT_EQ(run_on(handle, page), 0);
        // Called for the checks it makes on the counts; the list itself is not needed.
        listed(handle);
        EXPECT_EQ(count_black_bits(page), c.pixels_left) << &c - cases;
    }
}

TEST(Symbols, PaintingIsClippedToThePage)
{
    const Handle handle = open();
    ASSERT_EQ(run_on(handle, bitmap_from({"###", "#..", "##."})), 0);
    uint32_t height, width;
    EXPECT_TRUE(tm_get_symbol_dim(handle.get(), 0, &height, &width) == 0 && height == 3 && width == 3);

    // The page is 5 by 3 pixels with its first pixel black, which must survive the painting.
    uint8_t page[] = {0x80, 0, 0};
    // At 3, 1 the third column and third row of the symbol fall outside, leaving 0x18 and 0x10.
    // The largest unsigned values must count as far outside; taken as -1 they would blacken pixels
    // at the left edge.
    for (const auto& [x, y] : {std::pair(3u, 1u), {~0u, 0u}, {0u, ~0u}}) {
        EXPECT_EQ(tm_add_symbol_bitmap(handle.get(), 0, x, y, page, 3, 5, 1), 0);
    }
    EXPECT_THAT(page, testing::ElementsAre(0x80, 0x18, 0x10));
}

TEST(Symbols, BadArgumentsFailAndAFailedRunLeavesNoSymbols)
{
    const BitPlane page = bitmap_from(rings);
    const Handle handle = open();
    tm_handle* h = handle.get();
    uint32_t value;
    // Before the first run there is no result to ask for. After a failed run the same question
    // succeeds with a count of zero, as `listed` checks below.
    EXPECT_EQ(tm_get_nsymbols(h, &value), -1);
    EXPECT_EQ(tm_get_symbol_first(nullptr), -1);
    ASSERT_EQ(run_on(handle, page), 0);
    EXPECT_EQ(tm_get_symbol_next(h, -2), -1);
    EXPECT_EQ(tm_get_instance_position(h, 99, &value, &value), -1);
    EXPECT_EQ(tm_get_symbol_dim(h, 0, &value, nullptr), -1);
    EXPECT_EQ(tm_add_symbol_bitmap(h, 0, 0, 0, nullptr, 6, 35, 8), -1);
    // A stride of 4 bytes holds 32 pixels, fewer than the 35 asked for. The next call gives a
    // number of rows that is refused, so the short page is not read.
    EXPECT_EQ(tm_do(h, page.data, 6, 35, 4), -1);
    EXPECT_EQ(tm_do(h, page.data, 32767, 35, 8), -1);
    EXPECT_TRUE(listed(handle).empty());
    // A page without rows or columns needs no data and counts as a success.
    EXPECT_EQ(ienhance(nullptr, 0, 0, 0), 0);
}

TEST(Symbols, DifferencesReachOneRowAndOneWordBeyondTheSmallerFrame)
{
    const BitPlane small = BitPlane::filled(2, 20, 0xFF), large = BitPlane::filled(5, 100, 0xFF);
    // The smaller frame has 2 rows and one word, so 3 rows of 64 columns are compared. The large
    // one is black in all 192 places, and the small one only in its own 40, not in the padding
    // after column 19.
    EXPECT_EQ(tm_difference_count(small, large), 3 * 64 - 2 * 20);
    const BitPlane a = bitmap_from({".....", "..##.", "..#.."}), b = bitmap_from({"##...", "#....", "....."});
    // Each drawing has three black pixels, none shared. Moving the first by two columns and one
    // row puts it exactly on the second, and the opposite shift does the same the other way round.
    EXPECT_EQ(tm_difference_count(a, b), 6);
    EXPECT_EQ(tm_difference_count_shifted(a, b, {-2, -1}), 0);
    EXPECT_EQ(tm_difference_count_shifted(b, a, {2, 1}), 0);
}

TEST(Symbols, TheMedianOfNineIsRightForAllZerosAndOnes)
{
    for (unsigned bits = 0; bits < 512; ++bits) {
        std::array<uint8_t, 9> values;
        for (int i = 0; i < 9; ++i) values[i] = bits >> i & 1;
        // Five or more ones out of nine make the median 1. For a median built only from minimum
        // and maximum steps, being right for these 512 inputs means being right for all values.
        ASSERT_EQ(median_of_nine(values), std::popcount(bits) >= 5) << bits;
    }
}

}  // namespace
}  // namespace talmir::test

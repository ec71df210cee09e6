/*
 * Tests the pattern matcher behind the patm_ calls, mostly by comparing it with a slow model that
 * works pixel by pixel. A test opens a handle on a page and a pattern, changes its settings, and
 * lets naive_search read those same settings from the handle before the real search runs. The
 * model thins and dilates copies of the zone and the pattern, filters a map of candidate positions
 * tile by tile, and gathers the survivors into ranges with clustered. Thinning and clustering are
 * also compared on their own, and the remaining tests use one small drawing with results worked
 * out by hand.
 */
#include <gmock/gmock.h>

#include <memory>

#include "engine/core/boundary.h"
#include "engine/segment/pattern/matcher.h"
#include "engine/segment/pattern/thinning.h"
#include "talmir.h"
#include "tests/support/pictures.h"
#include "tests/support/refusals.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

using Handle = std::unique_ptr<patm_handle, decltype(&patm_exit)>;
using Matches = std::vector<patm_match>;

// The cast leaves a null pointer null, which the test of bad arguments uses to hand over a page or
// pattern without data.
const uint32_t* words_of(ConstBitmap bitmap)
{
    return reinterpret_cast<const uint32_t*>(bitmap.data);
}

// Neither call is checked here. A refused page or pattern shows up later, as -1 from patm_do.
Handle open(ConstBitmap page, ConstBitmap pattern)
{
    Handle handle(patm_init(words_of(page), page.height, page.width, page.stride), patm_exit);
    patm_set_pattern(handle.get(), words_of(pattern), pattern.height, pattern.width, pattern.stride);
    return handle;
}

Matches search(const Handle& handle)
{
    uint16_t count = 0, left, right, top, bottom;
    EXPECT_EQ(patm_do(handle.get()), 0);
    EXPECT_EQ(patm_get_nb_match(handle.get(), &count), 0);
    Matches matches;
    // The size of the list is also the next index to ask for, so the loop ends at the first index
    // the handle refuses. The count reported by the handle must then agree.
    while (patm_get_match(handle.get(), matches.size(), &left, &right, &top, &bottom) == 0) {
        matches.push_back({left, right, top, bottom});
    }
    EXPECT_EQ(matches.size(), count);
    return matches;
}

// Builds a new plane by asking `pixel` for every position. A caller may therefore assign the
// result to the very plane its lambda reads: the old pixels stay in place until the last one has
// been computed.
template <class Pixel>
BitPlane drawn(int height, int width, Pixel pixel)
{
    BitPlane plane = BitPlane::filled(height, width, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) set_pixel(plane, x, y, pixel(x, y));
    }
    return plane;
}

BitPlane cut(ConstBitmap from, Rect r)
{
    return drawn(r.height(), r.width(), [&](int x, int y) { return black_at(from, r.x0 + x, r.y0 + y); });
}

/// The nine pixels in reading order, from bit 8 down.
int code_at(ConstBitmap bitmap, int x, int y)
{
    // Step i = 4 is the pixel at x, y itself and ends in bit 0x10. Its neighbours above, left,
    // right and below end in 0x80, 0x20, 0x08 and 0x02, the masks that `thinned` uses. At the
    // border this asks black_at for positions outside the bitmap.
    int code = 0;
    for (int i = 0; i < 9; ++i) code = code << 1 | black_at(bitmap, x - 1 + i % 3, y - 1 + i / 3);
    return code;
}

// Each pass blackens the eight neighbours of every black pixel, so n passes grow a shape by n
// pixels on each side, cropped to the size of `src`. With no passes the result is a plain copy.
BitPlane dilated(ConstBitmap src, int passes = 1)
{
    BitPlane result = cut(src, src.bounds());
    while (passes-- > 0) {
        result = drawn(src.height, src.width, [&](int x, int y) { return code_at(result, x, y) != 0; });
    }
    return result;
}

// Codes as code_at builds them, for which `thinned` may clear the centre pixel. They must stay in
// ascending order because they are looked up by binary search.
constexpr int thinning_deletion_table[] = {
    19,  22,  23,  25,  26,  27,  30,  31,  50,  51,  52,  54,  55,  58,  59,  62,  63,  88,  89,  90,  91,
    94,  95,  122, 123, 126, 127, 152, 153, 154, 155, 158, 159, 176, 178, 179, 180, 182, 183, 184, 185, 186,
    187, 188, 189, 190, 191, 208, 216, 217, 218, 219, 222, 223, 240, 242, 243, 244, 246, 247, 248, 249, 250,
    251, 252, 253, 254, 255, 304, 306, 307, 308, 310, 311, 314, 315, 318, 319, 378, 379, 382, 383, 400, 408,
    409, 410, 411, 414, 415, 432, 434, 435, 436, 438, 439, 440, 441, 442, 443, 444, 445, 446, 447, 464, 472,
    473, 474, 475, 478, 479, 496, 498, 499, 500, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511};

/// Thins the first `width` columns by the table.
BitPlane thinned(ConstBitmap src, int width, int passes)
{
    // Columns from `width` on are left out here, so they do not count as neighbours, and the last
    // statement puts them back unchanged from `src`.
    BitPlane part = cut(src, {0, width, 0, src.height});
    while (passes-- > 0) {
        // One pass is four sweeps, which clear pixels that are white above, below, left and right
        // in turn. Each sweep sees what the one before left, so the order matters. Code 19 has
        // black only at the centre, below and below right: the first sweep clears such a pixel,
        // the second keeps it because 0x02 is set.
        for (const int side : {0x80, 0x02, 0x20, 0x08}) {
            part = drawn(src.height, width, [&](int x, int y) {
                const int code = code_at(part, x, y);
                return (code & 0x10) &&
                       ((code & side) || !std::ranges::binary_search(thinning_deletion_table, code));
            });
        }
    }
    return drawn(src.height, src.width,
                 [&](int x, int y) { return black_at(x < width ? part.read_only() : src, x, y); });
}

// Visits the black positions in reading order. Each widens the first range that it lies in or
// touches, or else starts a new one; ranges are never joined with each other. Once there are `max`
// ranges, `stop` ignores all further positions, while the other mode still widens but adds none.
// `x0` and `y0` turn map positions into page positions.
Matches clustered(ConstBitmap map, int x0, int y0, size_t max, WhenFull when_full = WhenFull::stop)
{
    Matches all;
    for (int y = y0; y < y0 + map.height; ++y) {
        for (int x = x0; x < x0 + map.width; ++x) {
            if (!black_at(map, x - x0, y - y0) || (all.size() == max && when_full == WhenFull::stop)) {
                continue;
            }
            // The right and bottom of a match are inclusive but those of a Rect are not, hence the
            // + 1. Growing by one pixel lets diagonal neighbours join too.
            const auto near = std::ranges::find_if(all, [&](const patm_match& m) {
                return Rect{m.x_left, m.x_right + 1, m.y_top, m.y_bottom + 1}.grown(1).contains(x, y);
            });
            // Rows come in ascending order, so the bottom is simply the current row and the top
            // never changes.
            if (near != all.end()) {
                *near = {std::min(near->x_left, x), std::max(near->x_right, x), near->y_top, y};
            } else if (all.size() < max) {
                all.push_back({x, x, y, y});
            }
        }
    }
    return all;
}

/// The whole search, pixel by pixel.
Matches naive_search(const patm_handle& s)
{
    // The zone is copied from the word boundary at or before its left edge. With x0 = 35 the copy
    // starts at column 32 and `lead` is 3, so black pixels beside the zone can spread into it when
    // dilated.
    const int pw = s.pattern.width, ph = s.pattern.height, lead = s.zone.x0 % 32;
    // The zone must be larger than the pattern in both directions; one of equal width or height
    // gives no matches.
    if (s.zone.width() <= pw || s.zone.height() <= ph) return {};
    const BitPlane zone =
        cut(with_padding(s.image), {s.zone.x0 - lead, whole_words(s.zone.x1), s.zone.y0, s.zone.y1});
    // Forward looks for pattern pixels missing on the page, thinning the pattern and dilating the
    // zone. Backward looks for surplus page pixels, thinning the zone and dilating the pattern.
    const BitPlane thin_zone = thinned(zone, s.zone.width(), s.backward_thin);
    const BitPlane thin_pattern = thinned(s.pattern, pw, s.forward_thin);
    const BitPlane fat = dilated(s.pattern, s.backward_dilate);
    // The columns that fill the last word are black, and with kerning so are the first and last
    // pattern columns, so page pixels there are not surplus.
    const BitPlane fat_pattern = drawn(ph, whole_words(pw), [&](int x, int y) {
        return x >= pw || black_at(fat, x, y) || (s.kerning && (x == 0 || x == pw - 1));
    });
    const int64_t pixels = popcount_words(s.pattern);

    // Only even page columns start as candidates. The first test, with one extra dilation, also
    // lets a position pass for the sake of an odd neighbour, and dilating the map then brings that
    // neighbour in.
    BitPlane map =
        drawn(zone.height - ph + 1, s.zone.width() - pw + 1, [&](int x, int) { return (lead + x) % 2 == 0; });
    const auto test_tile = [&](Rect tile, int extra) {
        const BitPlane fat_zone = dilated(zone, s.forward_dilate + extra);
        const BitPlane fat_tile =
            dilated(cut(fat_pattern, {tile.x0, whole_words(tile.x1), tile.y0, tile.y1}), extra);
        map = drawn(map.height, map.width, [&](int x, int y) {
            if (!black_at(map, x, y)) return false;
            int missing = 0, surplus = 0;
            for (int v = tile.y0; v < tile.y1; ++v) {
                for (int u = tile.x0; u < tile.x1; ++u) {
                    missing += black_at(thin_pattern, u, v) && !black_at(fat_zone, lead + x + u, y + v);
                    surplus += black_at(thin_zone, lead + x + u, y + v) &&
                               !black_at(fat_tile, u - tile.x0, v - tile.y0);
                }
            }
            // The limits are percentages of the whole pattern's pixels, even for a single tile: 10
            // percent of 21 pixels allows 2. A backward match of 100 switches the surplus test
            // off, since surplus could exceed the pattern's own count.
            return missing <= pixels * s.forward_match / 100 &&
                   (s.backward_match == 100 || surplus <= pixels * s.backward_match / 100);
        });
    };

    // A tile size of 0 means the whole pattern. The last tiles are clipped, so a width of 75 in
    // tiles of 33 gives 33, 33 and 9.
    const int th = s.tile_rows ? s.tile_rows : ph, tw = s.tile_width ? s.tile_width : pw;
    for (int y = 0; y < ph; y += th) {
        for (int x = 0; x < pw; x += tw) {
            const Rect tile = intersected({x, x + tw, y, y + th}, s.pattern.bounds());
            if (x == 0 && y == 0) test_tile(tile, 1);
            // The map grows by a pixel before each tile, so that every tile may sit one pixel away
            // from where the previous one matched.
            map = dilated(map);
            test_tile(tile, 0);
        }
    }
    return clustered(map, s.zone.x0, s.zone.y0, s.max);
}

// Seven columns by six rows with 21 black pixels. The positions and limits expected below follow
// from these numbers.
const Drawing hook{"#######", "#......", "#......", "#..###.", "#....#.", "######."};

// On this page of 70 by 20 pixels, the hook's last possible position is column 63, row 14.
BitPlane page_with(ConstBitmap pattern, int x0, int y0)
{
    return drawn(20, 70, [&](int x, int y) { return black_at(pattern, x - x0, y - y0); });
}

TEST(Pattern, ThinningFollowsItsTable)
{
    Random random(1);
    for (const int percent : {30, 50, 70, 90}) {
        const BitPlane page = random_bitmap(random, 60, 150, percent);
        for (const int passes : {1, 3}) {
            // Thinning works in place, so it gets a copy and the model still reads the untouched
            // page. The comparison includes the padding, which must come through unchanged.
            const BitPlane result = copy(page);
            thin_bits(passes, result);
            EXPECT_TRUE(same_pixels(with_padding(result.view()),
                                    thinned(with_padding(page.view()), page.width, passes)));
        }
    }
}

TEST(Pattern, ClustersGrowAsIfPositionByPosition)
{
    Random random(2);
    for (int round = 0; round < 100; ++round) {
        const BitPlane map = random_bitmap(random, 12, 90, random.between(2, 50));
        const size_t max = random.between(0, 60);
        for (const WhenFull when_full : {WhenFull::stop, WhenFull::keep_widening}) {
            ASSERT_EQ(cluster_positions(map, max, when_full), clustered(map, 0, 0, max, when_full)) << round;
        }
    }
}

TEST(Pattern, TheSearchEqualsANaiveOne)
{
    Random random(3);
    // A value listed twice is twice as likely, so {0, 0, 5, 30} gives 0 half of the time.
    const auto one_of = [&](std::initializer_list<int> values) {
        return values.begin()[random.between(0, values.size() - 1)];
    };
    int with_matches = 0;
    for (int round = 0; round < 120; ++round) {
        const BitPlane page = random_shapes(random, 22, 150, 20 + 4 * (round % 2));
        const int width = one_of({5, 20, 32, 33, 64, 75}), height = random.between(2, 9);
        const int x = random.between(0, page.width - width), y = random.between(0, page.height - height);
        const BitPlane pattern = random_bitmap(random, height, width, 0, 12);
        // The pattern is a piece of the page, and the zone chosen below contains the place it came
        // from, so that many rounds have something to find.
        for (int v = 0; v < height; ++v) copy_span(pattern.row(v), 0, page.row(y + v), x, width);

        const Handle handle = open(page, pattern);
        patm_handle* h = handle.get();
        patm_set_zone(h, random.between(0, x), random.between(x + width, page.width), random.between(0, y),
                      random.between(y + height, page.height));
        for (const auto set : {patm_set_forward_dilate, patm_set_backward_dilate, patm_set_forward_thin,
                               patm_set_backward_thin}) {
            set(h, one_of({0, 1, 1, 2, 3}));
        }
        patm_set_forward_match(h, one_of({0, 0, 5, 30}));
        patm_set_backward_match(h, one_of({0, 0, 10, 100}));
        patm_set_tile(h, one_of({0, 0, 3, 50}), one_of({0, 0, 1, 33}));
        patm_set_kerning(h, one_of({0, 256}));
        patm_set_max(h, one_of({0, 1, 2, 100, 100, 100}));

        const Matches expected = naive_search(*h);
        with_matches += !expected.empty();
        on_every_target([&] { EXPECT_EQ(search(handle), expected) << round; });
    }
    // Without this, two empty lists in every round would pass as agreement.
    EXPECT_GT(with_matches, 60);
}

TEST(Pattern, ACopyIsFoundAnywhereUpToTheLastRowAndColumn)
{
    const BitPlane pattern = bitmap_from(hook);
    for (int x = 0; x <= 63; ++x) {
        const int y = x % 15;
        const BitPlane page = page_with(pattern, x, y);
        // The neighbours of the true position match as well, giving a range of three by three that
        // is cut at the page's limits. At x = 63, y = 3 it is columns 62 to 63 and rows 2 to 4.
        const patm_match around{std::max(x - 1, 0), std::min(x + 1, 63), std::max(y - 1, 0),
                                std::min(y + 1, 14)};
        EXPECT_EQ(search(open(page, pattern)), Matches{around}) << x;
    }
}

TEST(Pattern, ThePatternMayLieInsideThePage)
{
    const BitPlane page = page_with(bitmap_from(hook), 32, 5);
    // The part starts at column 32, a word boundary, as its data is read as 32-bit words.
    EXPECT_EQ(search(open(page, page.part({32, 39, 5, 11}))), (Matches{{31, 33, 4, 6}}));
}

TEST(Pattern, AWeightedRunTellsTheBestPosition)
{
    const BitPlane pattern = bitmap_from(hook), page = page_with(pattern, 41, 7);
    // One hook pixel goes missing and one surplus pixel appears. Each limit of 10 percent allows
    // 2, so the copy at 41, 7 still matches, with an expected weight of 2.
    set_pixel(page, 44, 7, false);
    set_pixel(page, 44, 9, true);
    const Handle handle = open(page, pattern);
    patm_set_zone(handle.get(), 35, 60, 2, 18);
    patm_set_forward_match(handle.get(), 10);
    patm_set_backward_match(handle.get(), 10);
    handle->forward_dilate = handle->backward_thin = 0;
    const BitPlane prepared = copy(pattern);
    patm_set_prepared_pattern(*handle, pattern, prepared);
    // Column 31 lies beyond the hook's seven columns, so the call has blackened the rest of the
    // word in the caller's own bitmap.
    EXPECT_TRUE(is_black(prepared.row(2), 31));

    std::array<uint32_t, 3> weights;
    patm_do_weighted(*handle);
    EXPECT_EQ(handle->matches, (Matches{{41, 41, 7, 7}}));
    EXPECT_EQ(patm_get_weight(handle.get(), &weights[0], &weights[1], &weights[2]), 0);
    EXPECT_THAT(weights, testing::ElementsAre(2, 41, 7));
    // An ordinary run resets the weights to zero, yet asking for them still succeeds.
    search(handle);
    EXPECT_EQ(patm_get_weight(handle.get(), &weights[0], &weights[1], &weights[2]), 0);
    EXPECT_THAT(weights, testing::Each(0));
}

TEST(Pattern, SwappingBytesLeavesTheRestOfEachRow)
{
    uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14};
    // Each row is 32 pixels wide but 8 bytes apart. Bytes 5 to 8 lie past the first row's pixels
    // and stay, and the second row has only its four pixel bytes in the array.
    swap_bytes_32({bytes, 2, 32, 8});
    EXPECT_THAT(bytes, testing::ElementsAre(4, 3, 2, 1, 5, 6, 7, 8, 14, 13, 12, 11));
}

TEST(Pattern, BadArgumentsFailAndAFailedRunDropsTheMatches)
{
    const BitPlane pattern = bitmap_from(hook), page = page_with(pattern, 9, 9);
    // A stride of 6 would hold 40 pixels but is not a multiple of four; below, 8 bytes are too few
    // for 70 pixels.
    EXPECT_EQ(patm_init(words_of(page), 20, 40, 6), nullptr);
    EXPECT_EQ(patm_init(words_of(page), 20, 70, 8), nullptr);
    EXPECT_EQ(patm_do(nullptr), -1);
    EXPECT_EQ(patm_do(open({nullptr, 20, 70, 12}, pattern).get()), -1);
    EXPECT_EQ(patm_do(open(page, {nullptr, 6, 7, 4}).get()), -1);

    const Handle handle = open(page, pattern);
    patm_handle* h = handle.get();
    uint16_t count;
    EXPECT_EQ(patm_get_nb_match(h, &count), -1);
    EXPECT_EQ(patm_set_pattern(h, words_of(pattern), 21, 7, 4), -1);
    EXPECT_EQ(patm_set_zone(h, 5, 5, 0, 20), -1);
    EXPECT_EQ(patm_set_zone(h, 0, 71, 0, 20), -1);
    EXPECT_EQ(patm_set_forward_match(h, 101), -1);
    // The refused calls above must have left the pattern, zone and limits as they were, or the one
    // match would be lost.
    EXPECT_EQ(search(handle).size(), 1u);
    EXPECT_EQ(patm_get_nb_match(h, nullptr), -1);
    // A pattern without rows is accepted when set and fails only when run, which also drops the
    // matches found before.
    EXPECT_EQ(patm_set_pattern(h, words_of(pattern), 0, 7, 4), 0);
    EXPECT_EQ(patm_do(h), -1);
    EXPECT_EQ(patm_get_nb_match(h, &count), -1);
}

TEST(Pattern, RunningOutOfMemoryFails)
{
    const BitPlane pattern = bitmap_from(hook), page = page_with(pattern, 9, 9);
    for_each_refusal([&](Refusal& refusal) {
        const int found = refusal.during([&] {
            const Handle handle = open(page, pattern);
            patm_set_forward_dilate(handle.get(), 2);
            const int status = patm_do(handle.get());
            uint16_t count = 0;
            // Success gives 0 + 0 + 1 for the single match. Failure gives -1 twice, with the count
            // still 0, so -2.
            return status + patm_get_nb_match(handle.get(), &count) + count;
        });
        EXPECT_EQ(found, refusal.happened() ? -2 : 1);
    });
}

}  // namespace
}  // namespace talmir::test

/*
 * Checks skew detection against NaiveDetector, which sums ink into cells, shifts the strips of
 * cells by each candidate slope and scores how sharply the summed profile changes. Bitmaps are
 * passed in memory, while grey and colour pages are read row by row through the Host callback.
 * Other tests bound the heap, compare count maps that store just their inked part with full ones,
 * and fix what failures leave in the results.
 */
#include "engine/geometry/skew/detection.h"

#include <cmath>
#include <functional>

#include "engine/core/grey/luma.h"
#include "engine/core/raster/bits.h"
#include "engine/geometry/skew/profile.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/page_generator.h"
#include "tests/support/pictures.h"
#include "tests/support/refusals.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

/// The detection, cell by cell. `ink(x, y)` is summed over a cell, and added to `offset_v` in the vertical
/// map.
struct NaiveDetector {
    std::function<int(int, int)> ink;
    // For a bitmap, `map_width` is the whole stride in pixels. The padding adds empty cells, which
    // change the margins and the trim.
    int height, width, map_width;
    int offset_v = 0;
    // The coarse search tries every `step`-th slope up to `max_slope`, in 512ths.
    int max_slope = 92, step = 4;
    // Turns on the trimming of the profile's ends and the extra last step of the horizontal map.
    bool standard = true;

    // Returns the best slope near `centre` and its score. If no candidate scores above 0, as on an
    // even page, it returns `centre` with 0.
    std::pair<int, double> search(bool vertical, int scale, int centre, int reach, int stride) const
    {
        // A strip is 16 pixels long and a cell 2 across, times the scale. A slope of s/512
        // therefore moves s/32 pixels or s/64 cells from one strip to the next, at either scale.
        const int along = 16 * scale, across = 2 * scale;
        // Pixels that do not fill a whole strip or cell at the end are dropped.
        const int strips = (vertical ? height : map_width) / along;
        const int length = (vertical ? map_width : height) / across;
        // A cell at scale 2 covers four cells of scale 1, so the offset grows with the square of
        // the scale.
        std::vector<int> cells(strips * length, vertical ? offset_v * scale * scale : 0);
        // The map can be wider than the page; its pixels beyond the page's width hold no ink.
        const int columns = std::min(vertical ? length * across : strips * along, width);
        for (int i = 0; i < (vertical ? strips * along : columns); ++i) {
            for (int k = 0; k < (vertical ? columns : length * across); ++k) {
                cells[i / along * length + k / across] += vertical ? ink(k, i) : ink(i, k);
            }
        }
        std::vector<int> slopes;
        // The order decides ties, because a later slope must score strictly higher: the centre
        // comes first, then the slopes above it, then those below.
        for (int d = 0; d <= reach; d += stride) slopes.push_back(centre + d);
        for (int d = stride; d <= reach; d += stride) slopes.push_back(centre - d);
        // Room for the largest shift either way, so that no index turns negative: slopes up to 92
        // over 100 strips need 92 * 100 / 64 = 143 cells at each end.
        const int margin = (std::abs(centre) + reach / stride * stride) * strips / 64;
        // The trim leaves out the ends of the profile, unless the margins are already as long as
        // the cells themselves.
        const int trim = standard && length > 2 * margin ? strips / 8 : 0;

        std::pair best(centre, 0.0);
        for (const int slope : slopes) {
            std::vector<double> profile(length + 2 * margin);
            int low = length + 2 * margin, high = 0;
            for (int n = 0; n < strips * length; ++n) {
                // The division truncates towards zero, so slopes of opposite sign shift a strip by
                // the same amount.
                const int at = slope * (n / length) / 64 + n % length + margin;
                profile[at] += cells[n];
                low = std::min(low, at);
                // The extra 1 lets the scoring loop include the step into the last occupied cell;
                // without it that step is left out.
                high = std::max(high, at + (standard && !vertical));
            }
            double score = 0;
            for (int k = low + trim + 1; k < high - trim; ++k) {
                // Squaring favours a few sharp edges, as between lines of text and the gaps, over
                // many gentle ones.
                score += std::pow(profile[k] - profile[k - 1], 2);
            }
            if (score > best.second) best = {slope, score};
        }
        return best;
    }

    Skew operator()() const
    {
        // The fine search runs at full resolution over the slopes that the coarse one skipped:
        // with a step of 4, up to 3 on either side of its winner. With a step of 1 it scores the
        // winner alone.
        const auto h = search(false, 1, search(false, 2, 0, max_slope, step).first, step - 1, 1);
        const auto v = search(true, 1, search(true, 2, 0, max_slope, step).first, step - 1, 1);
        // The scores are compared relative to the page's sides, which count as at least 256. A tie
        // goes to the horizontal result.
        if (std::max(width, 256) * v.second > std::max(height, 256) * h.second) {
            // Upright lines on a turned page drift the opposite way from level ones, hence the
            // minus sign.
            return {-v.first, Axis::vertical};
        }
        return {h.first, Axis::horizontal};
    }
};

// A page source for the callback interface. It keeps the current row and counts the calls by flag,
// which must be 0 or 1 to index `calls`.
struct Host {
    ConstGrey bytes;
    int y = 0;
    int calls[2] = {};

    static int32_t read(void* context, int32_t flag, uint8_t* row, int32_t)
    {
        Host& host = *static_cast<Host*>(context);
        ++host.calls[flag];
        // Flag 0 goes back to the first row, and 1 moves on to the next.
        host.y = flag == 0 ? 0 : host.y + 1;
        std::copy_n(host.bytes.row(host.y), host.bytes.width, row);
        // The tests expect the detection to succeed with this value, so -1 must not be taken for a
        // failure.
        return -1;
    }
};

/// Rows from just long enough to many times as long as the pixels need.
int random_stride(Random& random, int width)
{
    constexpr int factors[] = {1, 1, 2, 3, 8, 13, 40};
    // The floor of 4 keeps the stride above 0 for a page without columns.
    return std::max<int>(word_stride(width), 4) * factors[random.between(0, 6)] + 4 * random.between(0, 2);
}

NaiveDetector naive_detector(ConstBitmap page)
{
    // Pixels in an unfinished last byte do not count as ink: of 517 columns, the first 512 are
    // used.
    return {[page](int x, int y) { return x < page.width / 8 * 8 && black_at(page, x, y); }, page.height,
            page.width, static_cast<int>(page.stride) * 8};
}

/// The slope and the deskewed size that the export gives for `page`, against the naive search.
void expect_naive_results(ConstBitmap page)
{
    int32_t angle, denominator, out_height, out_width;
    ASSERT_EQ(skbitmap_mem(page.data, page.height, page.width, static_cast<int32_t>(page.stride), &angle,
                           &denominator, &out_height, &out_width),
              0);
    ASSERT_EQ(std::pair(angle, denominator), std::pair(naive_detector(page)().slope, 512));
    EXPECT_EQ(out_width, page.width + std::abs(page.height * angle / 512));
    // The height grows by whole 32-pixel words of the new width. A page of 700 x 900 at angle 40
    // becomes 900 + 54 = 954 wide, which is 30 words, and 700 + 30 * 40 * 32 / 512 = 775 high.
    EXPECT_EQ(out_height, page.height + std::abs((out_width + 31) / 32 * angle * 32 / 512));
}

// Noise has no clear answer, so its winner depends on every cell and every bound, and so on the row length.
TEST(Skew, BitmapsFollowTheNaiveSearch)
{
    Random random(1);
    for (int round = 0; round < 60; ++round) {
        // Every sixth page is at most 34 rows high, where the maps have few strips or none.
        const int height = random.between(0, round % 6 ? 330 : 34), width = random.between(0, 330);
        const BitPlane page =
            random_bitmap(random, height, width, random.between(1, 100), random_stride(random, width));
        SCOPED_TRACE(testing::Message()
                     << round << ": " << height << " x " << width << " in " << page.stride);
        expect_naive_results(page);

        NaiveDetector naive = naive_detector(page);
        // The direct estimate takes its own range and step and works without the trim and the
        // extra step, so the model is switched to match.
        naive.standard = false;
        naive.max_slope = random.between(0, 130);
        naive.step = random.between(1, 9);
        const Skew expected = naive(), found = skew_estimate_bitmap(naive.max_slope, naive.step, page);
        ASSERT_EQ(found.slope, expected.slope);
        ASSERT_EQ(found.found_along, expected.found_along);
    }
}

// Text has a clear slope, but the margins and trims of long rows can still move it.
TEST(Skew, TextInLongRowsFollowsTheNaiveSearch)
{
    Random random(4);
    const struct {
        int height, width;
        double skew;
    } pages[] = {{600, 901, 0.03}, {420, 1203, -0.07}, {333, 517, 0.15}};
    for (const auto& p : pages) {
        BitPlane text = draw_bitonal_page({.height = p.height, .width = p.width, .skew = p.skew});
        // A rule down the right edge reaches into the last whole byte, and the part of a byte after it.
        paint_rect(text, {p.width - 12, p.width, p.height / 4, p.height * 3 / 4});
        for (const int factor : {1, 2, 8, 25}) {
            // The rows start as noise and only the page's width is overwritten, so ink read from
            // the padding would show in the result.
            BitPlane page = random_plane<1>(random, p.height, p.width, word_stride(p.width) * factor);
            for (int y = 0; y < p.height; ++y) copy_span(page.row(y), 0, text.row(y), 0, p.width);
            SCOPED_TRACE(testing::Message() << p.height << " x " << p.width << " in " << page.stride);
            expect_naive_results(page);
        }
    }
}

TEST(Skew, HostPagesFollowTheNaiveSearchAndAreReadTwice)
{
    Random random(2);
    for (int round = 0; round < 45; ++round) {
        // Type 1 has one byte a pixel. Types 2 and 3 have three, and differ in which end of the
        // pixel comes first in the luma.
        const int type = 1 + round % 3, size = type == 1 ? 1 : 3;
        const int height = random.between(4, round % 5 ? 260 : 34), width = random.between(16, 260);
        const GreyPlane page = random_plane<8>(random, height, width * size);
        const auto darkness = [&](int x, int y) {
            const uint8_t* p = page.row(y) + x * size;
            return 255 - (type == 1
                              ? p[0]
                              : luma(Luma::thousandths, p[type == 2 ? 2 : 0], p[1], p[type == 2 ? 0 : 2]));
        };
        Host host{page};
        int32_t angle, denominator;
        ASSERT_EQ(sk_color_mem(Host::read, &host, type, height, width, &angle, &denominator), 0);
        ASSERT_EQ(angle, (NaiveDetector{darkness, height, width, width, 32}().slope)) << round;
        EXPECT_EQ(host.calls[0], height < 16 ? 1 : 2);
        // One pass reads the rows that fill 2-row cells and the other those that fill 16-row
        // strips: 34 rows give 34 + 32 = 66 calls. Below 16 rows the second pass is left out.
        EXPECT_EQ(host.calls[0] + host.calls[1], height / 2 * 2 + height / 16 * 16);
    }
}

TEST(Skew, FindsTheSlopeOfTextOnEveryTarget)
{
    for (const int slope : {-40, 7}) {
        // The generator's skew has the opposite sign to the slope that is found.
        const BitPlane page = draw_bitonal_page({.height = 700, .width = 900, .skew = -slope / 512.0});
        on_every_target([&] { EXPECT_NEAR(detect_skew(page).slope, slope, 1); });
    }
}

// Without the rule, the slightly darker vertical cells of white paper make a white A4 page lean.
TEST(Skew, AnEvenToneHasNoSlopeAndIsReadAsAnyOther)
{
    const struct {
        int32_t type, height, width;
        uint8_t tone;
        bool striped;  ///< Columns of the tone and of black by turns, so that only the cells are even.
    } cases[] = {{1, 3508, 2480, 255, false}, {3, 3508, 2480, 255, false}, {2, 500, 350, 90, false},
                 {1, 701, 390, 200, true},    {1, 15, 333, 255, false},    {3, 1, 40, 255, false}};
    for (const auto& c : cases) {
        const int size = c.type == 1 ? 1 : 3;
        GreyPlane page = GreyPlane::filled(c.height, c.width * size, c.tone);
        if (c.striped) {
            // Cells two pixels across hold one column of each kind, so the map stays even: a cell
            // sums to 8 * (55 + 255) * 2 = 4960 in either direction.
            for (int y = 0; y < c.height; ++y) {
                for (int x = 1; x < c.width; x += 2) page.row(y)[x] = 0;
            }
        }
        Host host{page};
        // Starting from 7 shows that the call really writes 0 and 512, even for the page of one
        // row, of which nothing is read.
        int32_t angle = 7, denominator = 7;
        ASSERT_EQ(sk_color_mem(Host::read, &host, c.type, c.height, c.width, &angle, &denominator), 0);
        EXPECT_EQ(std::pair(angle, denominator), std::pair(0, 512)) << c.height << " x " << c.width;
        EXPECT_EQ(host.calls[0], (c.height >= 2) + (c.height >= 16));
        EXPECT_EQ(host.calls[0] + host.calls[1], c.height / 2 * 2 + c.height / 16 * 16);
    }
}

TEST(Skew, AnA4PageNeedsLittleMemory)
{
    constexpr int height = 3508, width = 2480;
    // A grey A4 page is 8.7 million bytes and a colour one three times that, so the detection
    // cannot hold the page while it reads it.
    constexpr int64_t limit = 4'000'000;
    const BitPlane bits = BitPlane::filled(height, width, 0x35);
    int32_t angle, denominator, out_height, out_width;
    EXPECT_LT(peak_heap_of([&] {
                  skbitmap_mem(bits.data, height, width, bits.stride, &angle, &denominator, &out_height,
                               &out_width);
              }),
              limit);
    for (const int32_t type : {1, 3}) {
        const GreyPlane page = GreyPlane::filled(height, width * (type == 1 ? 1 : 3), 0xB4);
        Host host{page};
        EXPECT_LT(
            peak_heap_of([&] { sk_color_mem(Host::read, &host, type, height, width, &angle, &denominator); }),
            limit);
    }
}

TEST(Skew, MemoryFollowsThePixelsNotTheRowLength)
{
    // This is less than a single row of the 4 MiB stride. A full map of that stride would need
    // 2097152 strips of 32 cells, so the empty ones must not be stored.
    constexpr int64_t allowance = 1 << 20;
    const auto peak_of = [](ConstBitmap page) {
        int32_t results[4];
        return peak_heap_of([&] {
            skbitmap_mem(page.data, page.height, page.width, static_cast<int32_t>(page.stride), &results[0],
                         &results[1], &results[2], &results[3]);
        });
    };
    Random random(6);
    const struct {
        int height, width, tight_stride, long_stride;
    } cases[] = {{64, 64, 8, 4 << 20}, {3508, 2480, 312, 8 * 312}};
    for (const auto& c : cases) {
        const BitPlane tight = random_bitmap(random, c.height, c.width, 30, c.tight_stride);
        // Only the bytes that the page reaches, and some padding, are written.
        BitPlane wide(c.height, c.width, c.long_stride);
        for (int y = 0; y < c.height; ++y) {
            std::copy_n(tight.row(y), c.tight_stride, wide.row(y));
            std::fill_n(wide.row(y) + c.tight_stride, 8, 0xFF);
        }
        EXPECT_LE(peak_of(wide), peak_of(tight) + allowance) << c.height << " x " << c.width;
    }
}

TEST(Skew, ProfilesPass32Bits)
{
    CountMap map(200'000, 1);
    std::fill_n(map.strip(0), map.strips(), 32768);
    // At slope 0 all strips fall on one cell, whose sum of 6553600000 is more than 32 bits can
    // hold.
    EXPECT_EQ(project(map, 0).sums, std::vector<int64_t>{int64_t{200'000} * 32768});
}

uint16_t cell(const CountMap& map, int64_t strip, int64_t k)
{
    // What the map does not hold reads as 0, so that partial and full maps can be compared cell by
    // cell.
    return strip < map.held_strips() && k < map.held_length() ? map.strip(strip)[k] : 0;
}

/// The maps have the same cells, kept or not, and so the same profiles.
void expect_alike(const CountMap& part, const CountMap& whole)
{
    ASSERT_EQ(std::pair(part.strips(), part.strip_length()), std::pair(whole.strips(), whole.strip_length()));
    for (int64_t i = 0; i < whole.strips(); ++i) {
        for (int64_t k = 0; k < whole.strip_length(); ++k) ASSERT_EQ(cell(part, i, k), cell(whole, i, k));
    }
    EXPECT_EQ(part.uniform(), whole.uniform());
    // The profiles are compared only for maps that have cells.
    if (whole.empty()) return;
    for (const skew_angle slope : {-95, -64, -7, 0, 1, 33, 92}) {
        const Profile kept = project(part, slope), all = project(whole, slope);
        ASSERT_EQ(kept.length, all.length);
        // Both positions just outside the profile are asked for as well, and must agree too.
        for (int64_t k = -1; k <= all.length; ++k) ASSERT_EQ(kept.at(k), all.at(k)) << slope << " at " << k;
    }
}

TEST(Skew, MapsThatKeepOnlyTheirInkActAsWholeOnes)
{
    Random random(5);
    for (int round = 0; round < 300; ++round) {
        const int strips = random.between(0, 30), length = random.between(0, 30);
        const int inked_strips = random.between(0, strips), inked_length = random.between(0, length);
        CountMap part(strips, length, inked_strips, inked_length), whole(strips, length);
        // An even tone tests uniform(): when the inked part is smaller than the map and its tone
        // is not 0, the whole is uneven although the stored cells are all alike.
        const bool even = random.chance(30);
        const int tone = random.chance(50) ? 0 : random.between(1, 9000);
        for (int i = 0; i < inked_strips; ++i) {
            for (int k = 0; k < inked_length; ++k) {
                whole.strip(i)[k] = part.strip(i)[k] = even ? tone : random.between(0, 9000);
            }
        }
        SCOPED_TRACE(testing::Message() << round << ": " << inked_strips << " x " << inked_length << " of "
                                        << strips << " x " << length);
        expect_alike(part, whole);
        // Halving has to carry the held part over correctly, so its results are put through the
        // same comparison.
        expect_alike(halve_count_map(part), halve_count_map(whole));
    }
}

TEST(Skew, FailuresLeaveDefinedResults)
{
    Random random(3);
    const GreyPlane page = random_plane<8>(random, 40, 40, 40);
    Host host{page};
    using Results = std::array<int32_t, 4>;
    Results r = {7, 7, 7, 7};
    EXPECT_EQ(skbitmap_mem(page.data, 40, 33, 4, &r[0], &r[1], &r[2], &r[3]), -1);
    // Ten bytes are enough for 33 pixels, but are no multiple of 4, and are refused like the short
    // row above.
    EXPECT_EQ(skbitmap_mem(page.data, 40, 33, 10, &r[0], &r[1], &r[2], &r[3]), -1);
    EXPECT_EQ(skbitmap_mem(page.data, 40, 33, 8, &r[0], &r[1], &r[2], nullptr), -1);
    EXPECT_EQ(sk_color_mem(Host::read, &host, 4, 40, 40, &r[0], &r[1]), -1);
    EXPECT_EQ(sk_color_mem(Host::read, &host, 1, -1, 40, &r[0], &r[1]), -1);
    EXPECT_EQ(sk_color_mem(nullptr, &host, 1, 40, 40, &r[0], &r[1]), -1);
    EXPECT_EQ(r, (Results{7, 7, 7, 7}));
    // Bad arguments are found before the first row is asked for.
    EXPECT_EQ(host.calls[0], 0);
    // The direct estimate throws where the exports return -1: for a step of 0, and for a page
    // without rows.
    EXPECT_THROW(skew_estimate_bitmap(92, 0, {}), Failure);
    EXPECT_THROW(skew_estimate_bitmap(92, 4, BitPlane(0, 8, 1)), Failure);

    for_each_refusal([&](Refusal& refusal) {
        r = {7, 7, 7, 7};
        const int status =
            refusal.during([&] { return skbitmap_mem(page.data, 40, 320, 40, &r[0], &r[1], &r[2], &r[3]); });
        EXPECT_EQ(status, refusal.happened() ? -1 : 0);
        // Running out of memory differs from a bad argument: the slope becomes 0/512, a valid
        // answer for no rotation, while the two sizes keep their old values.
        EXPECT_EQ(r == (Results{0, 512, 7, 7}), refusal.happened());
    });
}

}  // namespace
}  // namespace talmir::test

/*
 * Checks the run passes against a slow reference built from rules. For each line of the window,
 * naive_pass finds the stretches of one colour and asks the rule of the pass which pixels to
 * paint. Every pass in the table runs along both axes on every target and must match that result,
 * outside the window too. A second test refuses memory and expects an error, one log text and an
 * unchanged page.
 */
#include "engine/core/morphology/run_passes.h"

#include <climits>

#include "engine/core/log/loggers.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/pictures.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

/// A stretch of one colour in a line of `size` pixels.
struct Stretch {
    bool black;
    // Positions count from the edge of the window, and `end` is exclusive. They have 64 bits
    // because the rules add `n` to them, and `n` can be INT_MAX.
    int64_t start, end, size;

    int64_t length() const { return end - start; }
};

/// Pixels `start` .. `end` - 1 of the line take the colour.
struct Paint {
    bool applies;
    bool black;
    int64_t start, end;
};

struct PassCase {
    const char* name;
    int (*pass)(logger_holder*, Axis, int, Bitmap, Rect);
    // The paints of a stretch are applied in order, so a later one can cover an earlier one.
    std::vector<Paint> (*rule)(Stretch s, int64_t n, Axis axis);
};

using Paints = std::vector<Paint>;

const PassCase passes[] = {
    {"fill_gaps", fill_gaps,
     [](Stretch s, int64_t n, Axis) {
         // A gap needs black on both sides inside the window, so white at the window's edge stays.
         // With `n` 5 a gap of 4 is filled and a gap of 5 is kept.
         return Paints{{!s.black && s.start > 0 && s.end < s.size && s.length() < n, true, s.start, s.end}};
     }},
    {"dilate_runs", dilate_runs,
     [](Stretch s, int64_t n, Axis) {
         // A negative `n` paints only inside the run, which is black already, so nothing changes.
         return Paints{{s.black, true, s.start - n, s.end + n}};
     }},
    {"erode_runs", erode_runs,
     [](Stretch s, int64_t n, Axis) {
         // The stretch is cleared first and its core is then put back. A run from 10 to 20 with
         // `n` 3 keeps 13 to 17; a run of 2n pixels or fewer vanishes.
         return Paints{{n > 0, false, s.start, s.end}, {n > 0 && s.black, true, s.start + n, s.end - n}};
     }},
    {"remove_short_runs", remove_short_runs,
     [](Stretch s, int64_t n, Axis) {
         return Paints{{s.length() < n, false, s.start, s.end}};
     }},
    {"remove_long_runs", remove_long_runs,
     [](Stretch s, int64_t n, Axis) {
         // Zero switches the pass off, but -1 removes every run, as each length exceeds it.
         return Paints{{n != 0 && s.length() > n, false, s.start, s.end}};
     }},
    {"dilate_single_pixels", dilate_single_pixels,
     [](Stretch s, int64_t n, Axis axis) {
         const bool single = s.black && s.length() == 1;
         if (axis == Axis::horizontal) return Paints{{single, true, s.start - n, s.end + n}};
         // Along columns a single pixel grows only towards the start, and not at all in the
         // window's last row. At row 5 with `n` 2 it covers rows 3 to 5.
         return Paints{{single && s.end < s.size, true, s.start - n, s.end}};
     }},
};

BitPlane naive_pass(const PassCase& pass, Axis axis, int n, const BitPlane& page, Rect window)
{
    BitPlane result = copy(page);
    const bool rows = axis == Axis::horizontal;
    const int size = rows ? window.width() : window.height();
    for (int line = 0; line < (rows ? window.height() : window.width()); ++line) {
        const auto x = [&](int i) { return window.x0 + (rows ? i : line); };
        const auto y = [&](int i) { return window.y0 + (rows ? line : i); };
        for (int start = 0, end = 0; start < size; start = end) {
            // Stretches are read from `page` while paint goes to `result`, so painting can't
            // change a stretch found later. A run that crosses the window's edge counts only with
            // its part inside.
            const bool black = black_at(page, x(start), y(start));
            while (end < size && black_at(page, x(end), y(end)) == black) ++end;
            for (const Paint& paint : pass.rule({black, start, end, size}, n, axis)) {
                if (!paint.applies) continue;
                // Clamping to the line keeps paint inside the window and bounds the loop when `n`
                // is INT_MAX.
                for (int64_t i = std::max<int64_t>(paint.start, 0); i < std::min<int64_t>(paint.end, size);
                     ++i) {
                    set_pixel(result, x(i), y(i), paint.black);
                }
            }
        }
    }
    return result;
}

TEST(RunPasses, MatchTheirDefinitionInAnyWindow)
{
    Random random(1);
    for (int round = 0; round < 240; ++round) {
        const BitPlane page = random_shapes(random, random.between(1, round % 16 ? 40 : 150),
                                            round % 8 ? random.between(1, 140) : random.between(500, 1100));
        const Rect window = round % 3 ? random_rect(random, page.bounds()) : page.bounds();
        // The first match wins, so round 40 takes INT_MAX although 8 divides it too. The large
        // values from 60 to 300 fall in rounds whose pages are at least 500 pixels wide.
        const int n = round % 20 == 0  ? INT_MAX
                      : round % 8 == 0 ? random.between(60, 300)
                      : round % 5 == 0 ? random.between(8, 45)
                                       : random.between(-1, 7);
        for (const PassCase& pass : passes) {
            for (const Axis axis : {Axis::horizontal, Axis::vertical}) {
                const BitPlane expected = naive_pass(pass, axis, n, page, window);
                on_every_target([&] {
                    BitPlane result = copy(page);
                    EXPECT_EQ(pass.pass(nullptr, axis, n, result, window), 0);
                    EXPECT_TRUE(same_pixels(with_padding(result), with_padding(expected)));
                });
                // An ASSERT inside the lambda would leave only the lambda, so the failure is
                // picked up here, where the case can be named.
                ASSERT_FALSE(HasFailure()) << pass.name << (axis == Axis::horizontal ? "_h" : "_v") << ", n "
                                           << n << ", round " << round;
            }
        }
    }
}

TEST(RunPasses, WithoutMemoryTheyReportAndChangeNothing)
{
    Random random(2);
    const BitPlane page = random_shapes(random, 20, 70);
    for (const auto pass : {fill_gaps_h, erode_runs_v}) {
        // The logger is made before the probe starts, so its own memory isn't refused.
        logger_holder log = boost::make_shared<QimLoggerFomrString>(severity_error, 0, 1);
        BitPlane result = copy(page);
        {
            const AllocationProbe probe(0, 0);
            // With `n` 0 the pass succeeds without memory and logs nothing; the single text
            // checked below comes from the call with 3.
            EXPECT_EQ(pass(&log, 0, result, page.bounds()), 0);
            EXPECT_EQ(pass(&log, 3, result, page.bounds()), -1);
        }
        EXPECT_TRUE(same_pixels(result, page));
        EXPECT_EQ(log->get_text(), "owner : 6816, severity : 192, code : 145Cannot allocate memory.");
    }
}

}  // namespace
}  // namespace talmir::test

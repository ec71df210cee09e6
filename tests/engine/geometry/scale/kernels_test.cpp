// The general path's row kernels against the formulas, pixel by pixel, on every target.
#include "engine/geometry/scale/kernels.h"

#include <cmath>
#include <vector>

#include "tests/engine/geometry/formulas.h"
#include "tests/support/random.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

/// Noise with stretches of one level, where truncation is at its most delicate, and of black and white.
std::vector<uint8_t> random_taps(Random& random, size_t count)
{
    std::vector<uint8_t> row(count);
    for (size_t x = 0; x < count;) {
        const size_t end = std::min(count, x + random.between(1, 40));
        const int kind = random.between(0, 3);
        const uint8_t level = kind == 0 ? 0 : kind == 1 ? 255 : random.byte();
        for (; x < end; ++x) row[x] = kind == 3 ? random.byte() : level;
    }
    return row;
}

/// Where the pixels of a row scaled by some ratio fall between their samples, with the fractions that are
/// hardest on rounding mixed in.
std::vector<double> random_fractions(Random& random, size_t count)
{
    const double ratio = 1.0 * random.between(1, 5000) / random.between(1, 5000);
    const double edges[] = {0, 0.5, std::nextafter(1.0, 0.0), 0x1p-40, 1.0 / 3};
    std::vector<double> fractions(count);
    for (size_t x = 0; x < count; ++x) {
        const double place = x * ratio;
        fractions[x] = random.chance(10) ? edges[random.between(0, 4)] : place - static_cast<int>(place);
    }
    return fractions;
}

/// Bytes after the output row, which the kernels must leave as they are.
constexpr size_t guard = 64;
constexpr uint8_t untouched = 0xA5;

int naive_general(Filter filter, double t, int a, int b, int c, int d)
{
    return filter == Filter::bicubic ? naive_spline(t, a, b, c, d) : static_cast<int>(c * t + (1 - t) * b);
}

TEST(ScaleKernels, TheGeneralPathFollowsTheFormulaOnEveryTarget)
{
    on_every_target([] {
        Random random(13);
        for (int round = 0; round < 120; ++round) {
            // Rows of every length up to a few kernel blocks, each tap row exactly as long as the output.
            const size_t count = round < 60 ? round + 1 : random.between(61, 700);
            std::vector<uint8_t> rows[4];
            for (auto& row : rows) row = random_taps(random, count);
            const Taps taps{rows[0].data(), rows[1].data(), rows[2].data(), rows[3].data()};
            const std::vector<double> fractions = random_fractions(random, count);

            for (const Filter filter : {Filter::bicubic, Filter::bilinear}) {
                for (const bool uniform : {true, false}) {
                    std::vector<uint8_t> out(count + guard, untouched);
                    const std::span<uint8_t> row(out.data(), count);
                    if (uniform) {
                        filter_general(filter, taps, fractions[0], row);
                    } else {
                        filter_general(filter, taps, fractions.data(), row);
                    }
                    for (size_t x = 0; x < count; ++x) {
                        const double t = fractions[uniform ? 0 : x];
                        ASSERT_EQ(out[x],
                                  naive_general(filter, t, rows[0][x], rows[1][x], rows[2][x], rows[3][x]))
                            << "pixel " << x << " of " << count << ", t = " << t
                            << (uniform ? ", uniform" : "");
                    }
                    ASSERT_EQ(std::vector<uint8_t>(out.begin() + count, out.end()),
                              std::vector<uint8_t>(guard, untouched));
                }
            }
        }
    });
}

}  // namespace
}  // namespace talmir::test

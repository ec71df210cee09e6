/*
 * Checks the edge-block threshold against a slow model written pixel by pixel. The model marks
 * edge pixels, derives a threshold for a 4 by 4 block from the edges in and around it, fills
 * blocks left at zero and cuts the page at the result. Pages too small to have an inner block are
 * held to the histogram level instead. The comparisons run on every target and take in the padding
 * as well.
 */
#include "engine/binarise/threshold/edge_block.h"

#include <cmath>

#include "engine/binarise/threshold/global.h"
#include "tests/engine/binarise/naive.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

Field naive_filled(const Field& grid)
{
    // A grid holding nothing but 0 and 255 skips the filling. Otherwise zero cells between the
    // first and last rows take their greatest neighbour, read from the unfilled grid so that one
    // fill never feeds the next.
    if (std::ranges::none_of(grid.values, [](int value) { return value % 255; })) return grid;
    return with_minima_spread(each(grid, [&](int x, int y) {
        return grid(x, y) || y == 0 || y == grid.height - 1 ? grid(x, y)
                                                            : summary(grid, around(x, y)).greatest;
    }));
}

BitPlane naive_edge_block(const Field& p, const EdgeBlockParams& params)
{
    // With delta1 at 40 the Sobel magnitude must reach 3 * 40 + 20 = 140, which a straight
    // vertical step of 35 just gives, as its difference counts four times.
    const Field edges = each(p, [&](int x, int y) {
        if (x == 0 || x == p.width - 1 || y == p.height - 1) return false;
        const auto at = [&](int dx, int dy) { return p(x + dx, std::max(y + dy, 0)); };
        const int gx = 2 * (at(1, 0) - at(-1, 0)) + at(1, -1) + at(1, 1) - at(-1, -1) - at(-1, 1);
        const int gy = 2 * (at(0, -1) - at(0, 1)) + at(-1, -1) + at(1, -1) - at(-1, 1) - at(1, 1);
        const Summary s = summary(p, around(x, y));
        return gx * gx + gy * gy >= std::pow(3 * params.delta1 + 20, 2) &&
               s.greatest - s.least >= params.delta2;
    });
    const auto extremes = [&](int Summary::*which, int power) {
        return each(p, [&](int x, int y) {
            return edges(x, y) ? int(std::pow(summary(p, around(x, y)).*which, power)) : 0;
        });
    };
    const Field low = extremes(&Summary::least, 1), low2 = extremes(&Summary::least, 2);
    const Field high = extremes(&Summary::greatest, 1), high2 = extremes(&Summary::greatest, 2);

    Field a = empty_grid(p), b = a;
    for (int y = 1; y <= (p.height - 1) / 4 - 2; ++y) {
        for (int x = 1; x < a.width - 1; ++x) {
            const auto sum = [&](const Field& f) { return summary(f, block_at(x, y).grown(4)).sum; };
            const int n = sum(edges), both = sum(low) + sum(high);
            const auto deviation = [&](const Field& f, const Field& squares) {
                // The root is n times the standard deviation, so it is divided by 2 * n together
                // with the sums. Sigma is read as a signed byte: 64 adds half a deviation, and 128
                // becomes -1.0.
                return int(std::sqrt(n * sum(squares) - sum(f) * sum(f)) * (int8_t(params.sigma) / 128.0));
            };
            // A block without edges of its own gets a threshold only in b, and only if its mean is
            // at most black1. One with edges needs more than 8 in the window around it, or stays
            // zero for the filling.
            if (!summary(edges, block_at(x, y)).sum) {
                if (summary(p, block_at(x, y)).sum <= 16 * params.black1) b(x, y) = params.black1;
            } else if (n > 8) {
                const int sign = sum(p) / 16 > both / (2 * n) ? 1 : -1;
                a(x, y) = b(x, y) = std::clamp(
                    (both + sign * (deviation(low, low2) + deviation(high, high2))) / (2 * n), 0, 255);
            }
        }
    }
    const Field grid = maximum(naive_filled(a), naive_filled(b));
    return bitmap_of(
        each(p, [&](int x, int y) { return p(x, y) < std::max<int>(grid(x / 4, y / 4), params.black2); }));
}

void expect_edge_block(ConstGrey page, const EdgeBlockParams& params, ConstBitmap expected)
{
    on_every_target([&] {
        const BitPlane bitmap = BitPlane::filled(page.height, page.width, 0xA5);
        bi_edge_threshold(params, page, bitmap);
        EXPECT_TRUE(same_pixels(with_padding(bitmap), with_padding(expected)));
    });
}

TEST(EdgeBlock, FollowsTheModelOnEveryTarget)
{
    Random random(1);
    for (int round = 0; round < 80 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        const GreyPlane page = random_scan(random, random.between(13, 45), random.between(13, 220));
        const auto up_to = [&](int most) { return uint8_t(random.chance(25) ? 0 : random.between(0, most)); };
        const EdgeBlockParams params{up_to(70), up_to(70), up_to(255), up_to(60), up_to(255)};
        expect_edge_block(page, params, naive_edge_block(Field::of(page), params));
    }
}

TEST(EdgeBlock, ANegativeThresholdDoesNotWrap)
{
    // Rare bright dots make the deviation of the maxima larger than their mean.
    const Field dots =
        field_from(24, 24, [](int x, int y) { return x % 12 == 9 && y % 12 == 9 ? 255 : x / 2 % 2 * 8; });
    // Sigma 128 counts as -1, so a whole deviation can be taken off the mean; the clamp then has
    // to give 0.
    const EdgeBlockParams params{0, 0, 0, 0, 128};
    expect_edge_block(grey_of(dots), params, naive_edge_block(dots, params));
}

TEST(EdgeBlock, ASmallPageIsCutAtOtsusLevel)
{
    Random random(2);
    // Twelve pixels either way leave no block to threshold. With black2 at 255 the block method
    // would blacken everything below 255, so a match shows that the settings are passed over.
    for (const auto& [height, width] : {std::pair{12, 100}, {100, 12}}) {
        const GreyPlane page = random_plane<8>(random, height, width);
        const Field p = Field::of(page);
        const int level = bi_histogram_threshold(page);
        expect_edge_block(page, {40, 32, 0, 255, 0},
                          bitmap_of(each(p, [&](int x, int y) { return p(x, y) <= level; })));
    }
}

}  // namespace
}  // namespace talmir::test

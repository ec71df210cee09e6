/*
 * Rebuilds the gradient method as a slow model and compares edge masks and finished bitmaps with
 * it on every target. The model takes gradients, keeps the ridges of their magnitude, grows edges
 * from strong ridges into weaker ones, and turns the greys around them into a threshold per pixel
 * and per 4 by 4 block. Black levels must be scaled on the whole page before the model runs,
 * because it uses them as given. Separate tests pin down the limits that random pages rarely hit,
 * such as the reach of an edge and the split into bands.
 */
#include <cmath>

#include "engine/binarise/gradient/bands.h"
#include "engine/binarise/gradient/edge_mask.h"
#include "engine/binarise/gradient/hysteresis.h"
#include "tests/engine/binarise/naive.h"
#include "tests/support/page_generator.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

Field naive_smoothed(const Field& p)
{
    return each(p, [&](int x, int y) {
        const Summary all = summary(p, around(x, y));
        // The centre is in both strips and is taken out twice, leaving the side neighbours. At the
        // border the weights are rounded so as to add up to 1 again, with 6 cells at a side and 4
        // in a corner. The corner weights make only 0.999, so a white corner of 255 falls to 254.
        const int sides =
            summary(p, {x - 1, x + 2, y, y + 1}).sum + summary(p, {x, x + 1, y - 1, y + 2}).sum - 2 * p(x, y);
        const int corners = all.sum - sides - p(x, y);
        if (all.cells == 9) return int(0.125 * sides + 0.25 * p(x, y) + 0.0625 * corners);
        if (all.cells == 6) return int(0.167 * sides + 0.333 * p(x, y) + 0.083 * corners);
        return int(0.222 * sides + 0.444 * p(x, y) + 0.111 * corners);
    });
}

/// The gradient along the first coordinate of `at`.
template <class At>
int naive_gradient(At at, int i, int size, int line, int lines)
{
    // At either end the pixel itself stands in for the missing neighbour, and on the first and
    // last line the only adjacent line counts twice. A full step of 255 gives (2 * 255 + 2 * 255)
    // / 4 = 255, which is clamped to 127.
    const auto step = [&](int l) { return at(std::min(i + 1, size - 1), l) - at(std::max(i - 1, 0), l); };
    const int others = line == 0           ? 2 * step(1)
                       : line == lines - 1 ? 2 * step(line - 1)
                                           : step(line - 1) + step(line + 1);
    return std::clamp((2 * step(line) + others) / 4, -127, 127);
}

bool naive_is_ridge(const Field& magnitudes, int x, int y, int gx, int gy)
{
    // The magnitude divides here, so it must not be zero, and x and y must have neighbours on all
    // sides. The caller checks both.
    const int m = magnitudes(x, y), across = std::abs(gx) * 65536 / m, down = std::abs(gy) * 65536 / m;
    const auto rise = [&](int towards) {
        const int dx = gx < 0 ? -towards : towards, dy = gy < 0 ? -towards : towards,
                  corner = magnitudes(x + dx, y + dy);
        // Compares the magnitude with a point between two neighbours along the gradient, weighted
        // by its direction in 16-bit fractions instead of being interpolated exactly.
        return across >= down
                   ? (corner - magnitudes(x + dx, y)) * down + (magnitudes(x + dx, y) - m) * across
                   : (corner - magnitudes(x, y + dy)) * across + (magnitudes(x, y + dy) - m) * down;
    };
    // The two tests differ on purpose for a plateau: of two equal magnitudes, only the one further
    // towards the bright side passes, so a step yields one line and not two.
    return rise(-1) <= 0 && rise(1) < 0;
}

void naive_follow(const Field& ridges, int low, int x, int y, int depth, Field& edges)
{
    edges(x, y) = 1;
    // The start has depth 0 and a pixel is marked before this check, so the walk marks pixels up
    // to 65 steps away. Because marked pixels are not visited again, the order of the eight
    // directions decides which ones the limit cuts off.
    if (depth > 64) return;
    const int steps[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    for (const auto& [dx, dy] : steps) {
        // Growing needs more than the low level, whereas a start may equal the high one. Ridges
        // are zero near the border, which keeps the walk inside the page.
        if (!edges(x + dx, y + dy) && ridges(x + dx, y + dy) > low) {
            naive_follow(ridges, low, x + dx, y + dy, depth + 1, edges);
        }
    }
}

struct NaiveEdges {
    Field edges;
    int candidates;
};

// Changes the caller's deltas when the levels are to be lowered, and later steps rely on the
// changed values. A page under two pixels either way returns at once with the deltas untouched.
NaiveEdges naive_edges(Field p, GradlParams& params)
{
    if (p.height < 2 || p.width < 2) return {{p.height, p.width}, 0};
    if (params.internal_gaussian_smoothing) p = naive_smoothed(p);
    const auto direct = [&](int x, int y) { return p(x, y); };
    const auto turned = [&](int y, int x) { return p(x, y); };
    const Field gx = each(p, [&](int x, int y) { return naive_gradient(direct, x, p.width, y, p.height); });
    const Field gy = each(p, [&](int x, int y) { return naive_gradient(turned, y, p.height, x, p.width); });
    Field m = each(p, [&](int x, int y) { return int(std::lround(std::hypot(gx(x, y), gy(x, y)))); });
    // Both gradients are at most 127, so the greatest magnitude is 180 and the scale stays above
    // 1. With a greatest of 90 it is about 2.01, and a delta1 of 40 is lowered to 19. A blank page
    // gets the cap of 4.
    const double scale = std::min(181.0 / std::max(summary(m, m.bounds()).greatest, 1), 4.0);
    int least = params.delta2;
    if (params.normalize_magnitude == Normalisation::stretch_magnitudes) {
        for (int& value : m.values) value = int(value * scale);
    } else if (params.normalize_magnitude == Normalisation::lower_levels) {
        // Half of delta2 is taken before the division below, so the floor for ridges does not
        // depend on the scale.
        least /= 2;
        params.delta1 = int(params.delta1 / scale);
        params.delta2 = int(params.delta2 / scale);
    }
    const Field ridges = each(p, [&](int x, int y) {
        const bool examined =
            Rect{1, p.width - 2, 1, p.height - 2}.contains(x, y) && m(x, y) >= std::max(least, 1);
        return examined && naive_is_ridge(m, x, y, gx(x, y), gy(x, y)) ? m(x, y) : 0;
    });
    Field edges{p.height, p.width};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // The test for non-zero matters when delta1 is 0, as every pixel without a ridge would
            // otherwise start an edge.
            if (!edges(x, y) && ridges(x, y) && ridges(x, y) >= params.delta1) {
                naive_follow(ridges, params.delta2, x, y, 0, edges);
            }
        }
    }
    return {edges, summary(ridges, p.bounds()).nonzero};
}

Field naive_mean8(const Field& f)
{
    // Fills gaps from the non-zero neighbours in the old field, so one call reaches one cell
    // further. The first and last rows keep their gaps, while the side columns are filled.
    return each(f, [&](int x, int y) {
        return f(x, y) || f.width == 1 || y == 0 || y == f.height - 1
                   ? f(x, y)
                   : summary(f, around(x, y)).mean_nonzero();
    });
}

Field naive_filled(bool fill_mean, Field f)
{
    if (!fill_mean) return with_minima_spread(f);
    // Eight passes carry values eight cells inwards. The scan after them runs forwards and then
    // backwards and writes in place, so a value can travel on through any number of empty cells.
    // With 12 cells, i = 12 is cell 11 again and i = 23 is cell 0.
    for (int pass = 0; pass < 8; ++pass) f = naive_mean8(f);
    const int cells = f.height * f.width;
    for (int i = 0; i < 2 * cells; ++i) {
        const int at = i < cells ? i : 2 * cells - 1 - i, x = at % f.width, y = at / f.width;
        if (!f(x, y)) {
            f(x, y) =
                summary(f, intersected(around(x, y, 2), {0, f.width - 1, 0, f.height - 1})).mean_nonzero();
        }
    }
    return f;
}

Field naive_texture(const Field& p, const Field& strong, int d)
{
    const Field means = each(strong, [&](int x, int y) {
        const Summary block = summary(p, block_at(x, y));
        return block.sum / block.cells;
    });
    // The cell lies in both strips and counts twice, so 6 means that it and its four side
    // neighbours are all strong.
    const Field inside = each(strong, [&](int x, int y) {
        return summary(strong, {x - 1, x + 2, y, y + 1}).nonzero +
                   summary(strong, {x, x + 1, y - 1, y + 2}).nonzero ==
               6;
    });
    return each(strong, [&](int x, int y) {
        const Summary s = summary(means, around(x, y));
        // With d at 48 the block means must differ by more than 32, as 3 * 33 = 99 passes 96. The
        // midpoint is used only where no solid strong area lies within 16 blocks.
        const bool textured = strong.is_inner(x, y) && 3 * (s.greatest - s.least) > 2 * d;
        return textured && !summary(inside, around(x, y, 16)).sum ? (s.greatest + s.least) / 2 : 0;
    });
}

Field naive_grid(const Field& p, const Field& levels, const Field& ranges, int d, bool fill_mean)
{
    const Field counted = each(p, [&](int x, int y) { return ranges(x, y) ? levels(x, y) : 0; });
    const Field contrasts =
        each(empty_grid(p), [&](int x, int y) { return summary(ranges, block_at(x, y)).mean_nonzero(); });
    const Field raw = each(contrasts, [&](int x, int y) {
        // Averages the levels of the block's edge pixels. The 1 keeps a block without edges from
        // dividing by zero and leaves it at zero.
        return summary(counted, block_at(x, y)).sum / std::max(summary(ranges, block_at(x, y)).nonzero, 1);
    });
    const Field smooth = each(raw, [&](int x, int y) {
        if (raw.height == 1 || raw.width == 1) return raw(x, y);
        const Summary s = summary(raw, around(x, y));
        // A block needs at least two other blocks with edges around it, or it is dropped as a
        // stray.
        return raw.is_inner(x, y) && raw(x, y) && s.nonzero >= 3 ? s.mean_nonzero() : 0;
    });
    const auto above = [&](const Field& f, int numerator, int denominator) {
        // Multiplying on both sides avoids rounding the limit. With d at 48, the ratio 17/12 asks
        // for a contrast above 68, 5/3 for one above 80 and 2/1 for one above 96.
        return each(
            f, [&](int x, int y) { return contrasts(x, y) * denominator > d * numerator ? f(x, y) : 0; });
    };
    const Field texture = naive_texture(p, above(smooth, 17, 12), d);
    const Field all = naive_mean8(smooth), strong = naive_mean8(above(smooth, 17, 12));
    const Field both = each(all, [&](int x, int y) { return all(x, y) ? all(x, y) : texture(x, y); });
    Field grid = empty_grid(p);
    for (const Field& f :
         {all, strong, both, naive_mean8(above(strong, 5, 3)), naive_mean8(above(strong, 2, 1))}) {
        // Each field is filled on its own before the maximum is taken; filling afterwards would
        // leave gaps covered by one field unfilled in the others.
        grid = maximum(grid, naive_filled(fill_mean, f));
    }
    return grid;
}

BitPlane naive_band(ConstGrey grey, GradlParams params)
{
    const Field p = Field::of(grey);
    Field levels{p.height, p.width}, grid = empty_grid(p);
    // The 8 is added before the edges are sought, so the deltas may then be lowered from the
    // raised value. Above 246 no edges are sought, and levels and grid stay zero.
    if (params.delta1 <= 246) {
        params.delta1 += 8;
        const NaiveEdges found = naive_edges(p, params);
        Field ranges = levels;
        levels = naive_mean8(each(p, [&](int x, int y) {
            const Summary s = found.edges(x, y) ? summary(p, around(x, y)) : Summary{0, 0};
            // Fills `ranges` as a side effect while the levels are computed. Ranges stay on the
            // edge pixels themselves, but the levels are then spread to their neighbours.
            ranges(x, y) = s.greatest - s.least;
            return (s.greatest + s.least) / 2;
        }));
        if (found.candidates) grid = naive_grid(p, levels, ranges, params.delta1, params.fill_mean);
    }
    return bitmap_of(each(p, [&](int x, int y) {
        // The second way to turn black needs both the pixel and the mean of its 3 by 3
        // surroundings to be below black1, so a lone dark dot on light paper does not pass by it.
        return p(x, y) < std::max({levels(x, y), grid(x / 4, y / 4), int{params.black2}}) ||
               (p(x, y) < params.black1 && p.is_inner(x, y) &&
                summary(p, around(x, y)).sum < 9 * params.black1);
    }));
}

GradlParams random_params(Random& random)
{
    // Mostly stays in the usual range, but a tenth of the draws may be any byte, which reaches
    // cases such as a delta1 above 246.
    const auto level = [&](int usual) {
        return uint8_t(random.chance(90) ? random.between(0, usual) : random.byte());
    };
    return {random.chance(50),
            random.chance(25),
            level(50),
            level(40),
            uint8_t(random.chance(50) ? level(128) : 0),
            level(60),
            Normalisation(random.between(0, 3))};
}

BitPlane binarised(ConstGrey grey, const GradlParams& params, int threads = 1)
{
    BitPlane bitmap = BitPlane::filled(grey.height, grey.width, 0xA5);
    bi_gradl_threaded(params, grey, bitmap, threads);
    return bitmap;
}

void expect_as_modelled(ConstGrey grey, const GradlParams& params)
{
    GradlParams scaled = params;
    // The binarisation scales the black levels by itself, so it receives the unscaled parameters
    // and only the model gets the scaled copy.
    gradl_scale_black_levels(grey, scaled);
    const BitPlane expected = naive_band(grey, scaled);
    on_every_target(
        [&] { EXPECT_TRUE(same_pixels(with_padding(binarised(grey, params)), with_padding(expected))); });
}

TEST(Gradient, EdgesFollowTheModelOnEveryTarget)
{
    Random random(1);
    for (int round = 0; round < 60 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        const GreyPlane page = random_scan(random, random.between(4, 50), random.between(4, 210));
        const GradlParams params = random_params(random);
        // The whole-page mask takes nothing but the two deltas, so it is modelled without
        // smoothing or normalisation. `modelled` and `used` each have their deltas changed and
        // must end up equal.
        GradlParams modelled = params, plain{.delta1 = params.delta1, .delta2 = params.delta2};
        const NaiveEdges expected = naive_edges(Field::of(page), modelled);
        const NaiveEdges expected_plain = naive_edges(Field::of(page), plain);
        on_every_target([&] {
            GradlParams used = params;
            const EdgeMask mask = gradl_edge_mask(page, used);
            EXPECT_TRUE(same_pixels(mask.edges, bitmap_of(expected.edges)));
            EXPECT_EQ(mask.candidates, expected.candidates);
            EXPECT_EQ(std::pair(used.delta1, used.delta2), std::pair(modelled.delta1, modelled.delta2));
            const EdgeMask whole = edge_mask_whole(page, params.delta2, params.delta1);
            EXPECT_TRUE(same_pixels(whole.edges, bitmap_of(expected_plain.edges)));
            EXPECT_EQ(whole.candidates, expected_plain.candidates);
        });
    }
}

TEST(Gradient, OnlyTheBrightSideOfAStepIsAnEdge)
{
    const GreyPlane step = grey_of(field_from(5, 7, [](int x, int) { return x < 3 ? 0 : 255; }));
    // Columns 2 and 3 both have the magnitude 127, and the tie goes to the brighter one. It just
    // meets the high level of 127. Row 3 is empty because the last two rows are not examined.
    EXPECT_EQ(drawing_of(edge_mask_whole(step, 0, 127).edges),
              (Drawing{".......", "...#...", "...#...", ".......", "......."}));
}

TEST(Gradient, AnEdgeGrowsAtMost65Steps)
{
    BitPlane followed = BitPlane::filled(3, 200, 0), edges = copy(followed), expected = copy(followed);
    paint_rect(followed, {1, 199, 1, 2});
    // The walk from the first start swallows the second, which then starts none of its own.
    for (const int start : {80, 90}) set_pixel(edges, start, 1, true);
    // Covers columns 15 to 145. A walk of its own from 90 would have gone on to 155.
    paint_rect(expected, {80 - 65, 80 + 66, 1, 2});
    edge_hysteresis(followed, edges);
    EXPECT_TRUE(same_pixels(edges, expected));
}

TEST(Gradient, BitmapsFollowTheModelOnEveryTarget)
{
    Random random(2);
    for (int round = 0; round < 120 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        // Heights or widths of 12 and less come up often, as they leave few blocks or none with
        // neighbours on all sides.
        const int height = random.between(1, round % 3 ? 12 : 110),
                  width = random.between(1, round % 4 ? 290 : 12);
        expect_as_modelled(random_scan(random, height, width), random_params(random));
    }
    const GreyPlane page = draw_grey_page({.height = 301, .width = 402});
    for (const bool fill_mean : {false, true}) expect_as_modelled(page, {fill_mean, 0, 40, 32, 128, 96});
    // The last delta1 for which edges are sought, and the first for which they are not.
    for (const uint8_t delta1 : {246, 247}) {
        expect_as_modelled(page.rows(90, 130), {false, 0, delta1, 32, 128, 96, Normalisation::lower_levels});
    }
}

TEST(Gradient, BandsOverlapByFourRowsAndIgnoreThreeSettings)
{
    Random random(3);
    const GreyPlane page = random_plane<8>(random, 100, 70, 70);
    const GradlParams params{true, 1, 40, 32, 128, 96, Normalisation::lower_levels};
    GradlParams plain{false, 0, 40, 32, 128, 96};
    gradl_scale_black_levels(page, plain);

    const BitPlane result = binarised(page, params, 3);
    // Each band is modelled from its own rows plus four on either side where the page has them:
    // rows 33 to 65 are computed from rows 29 to 69. The black levels come from the whole page,
    // scaled once beforehand.
    for (const auto [first, y0, y1, end] : {std::array{0, 0, 33, 37}, {29, 33, 66, 70}, {62, 66, 100, 100}}) {
        EXPECT_TRUE(same_pixels(result.rows(y0, y1),
                                naive_band(page.rows(first, end), plain).rows(y0 - first, y1 - first)));
    }
    // At 63 rows four threads give the same bitmap as one, settings included. At 64 the page is
    // split and the three settings are dropped, so the results differ.
    EXPECT_TRUE(same_pixels(binarised(page.rows(0, 63), params, 4), binarised(page.rows(0, 63), params)));
    EXPECT_FALSE(same_pixels(binarised(page.rows(0, 64), params, 4), binarised(page.rows(0, 64), params)));
}

TEST(Gradient, BlackLevelsFollowThePageOrItsDarkCentre)
{
    // The centre's 64 pixels are 20 to 220; its 9 pixels of 250 are a sixteenth of the page, and no more.
    GreyPlane page = GreyPlane::filled(12, 12, 230);
    // The order matters: the 250s are painted over the 220s, and the single 20 goes in last.
    fill_rows(page.part({2, 10, 2, 10}), 220);
    fill_rows(page.part({2, 5, 2, 5}), 250);
    page.row(9)[9] = 20;
    // The first two cases scale by 15/16, rounding down: 128 becomes 120, and 100 becomes 93.
    // Going from 120 to 119 changes the factor, so 119 loses only 3. A black1 of 0 clears black2
    // as well.
    const std::array<int, 4> cases[] = {
        {128, 96, 120, 90}, {120, 100, 112, 93}, {119, 100, 116, 97}, {0, 96, 0, 0}};
    for (const auto& [black1, black2, scaled1, scaled2] : cases) {
        for (const int threads : {1, 5}) {
            GradlParams params{.black1 = uint8_t(black1), .black2 = uint8_t(black2)};
            gradl_scale_black_levels(page, params, threads);
            EXPECT_EQ(params.black1, scaled1);
            EXPECT_EQ(params.black2, scaled2);
        }
    }
}

}  // namespace
}  // namespace talmir::test

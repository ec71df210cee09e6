/*
 * Checks the straightening of a four-cornered outline into a rectangle, and the two helpers that
 * order the corners and propose a size. The expected picture comes from naive_perspective, which
 * maps each destination pixel back into the page, has naive_sample read the YCbCr copy there, and
 * converts the result to RGB. The engine converts its source to YCbCr in place, so the tests hand
 * it fresh copies and check the source as well as the destination: converted after success,
 * untouched after a failure.
 */
#include <cmath>

#include "engine/geometry/planes/conversions.h"
#include "talmir.h"
#include "tests/engine/geometry/formulas.h"
#include "tests/support/pictures.h"
#include "tests/support/refusals.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

using Corners = std::array<int32_t, 8>;

int straighten(Rgb src, const Corners& p, Rgb dst)
{
    return perspective_transformation_color(src.data, dst.data, src.width, src.height, dst.width, dst.height,
                                            p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}

// Brightness goes through a spline over 4 by 4 pixels, first along the rows and then down, while
// the other two channels mix the nearest 2 by 2. Where the 4 by 4 block would leave the page, the
// pixel at the rounded-down place, clamped to the page, is taken as it is. On a page 60 wide,
// columns 1 to 57 are interpolated.
Triple naive_sample(ConstRgb page, double x, double y)
{
    const int ix = std::floor(x), iy = std::floor(y);
    if (ix < 1 || ix + 2 >= page.width || iy < 1 || iy + 2 >= page.height) {
        return triple_at(page.row(std::clamp(iy, 0, page.height - 1)), std::clamp(ix, 0, page.width - 1));
    }
    const auto at = [&](int dx, int dy, int c) { return triple_at(page.row(iy + dy), ix + dx)[c]; };
    const auto luma = [&](int k) {
        return naive_spline(x - ix, at(-1, k, 0), at(0, k, 0), at(1, k, 0), at(2, k, 0));
    };
    // Each mix truncates, so the two horizontal results lose their fractions before the vertical
    // one: halfway between 10 and 13 gives 11.
    const auto mix = [](double t, int a, int b) { return static_cast<uint8_t>(a * (1 - t) + b * t); };
    const auto chroma = [&](int c) {
        return mix(y - iy, mix(x - ix, at(0, 0, c), at(1, 0, c)), mix(x - ix, at(0, 1, c), at(1, 1, c)));
    };
    return {naive_spline(y - iy, luma(-1), luma(0), luma(1), luma(2)), chroma(1), chroma(2)};
}

RgbPlane naive_perspective(ConstRgb ycbcr, const Corners& corners, int height, int width)
{
    const auto [x0, y0, x1, y1, x2, y2, x3, y3] = corners;
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    // Both sums are 0 for a parallelogram, which makes g and h 0 as well. The divisor 1 then
    // avoids 0 / 0 when all corners coincide.
    const double den = sx == 0 && sy == 0 ? 1 : dx1 * dy2 - dy1 * dx2;
    const double g = (sx * dy2 - sy * dx2) / den, h = (dx1 * sy - dy1 * sx) / den;
    const double a = x1 - x0 + g * x1, d = y1 - y0 + g * y1, b = x3 - x0 + h * x3, e = y3 - y0 + h * y3;
    RgbPlane out(height, width);
    double bv = 0, ev = 0, hv = 0;
    // The steps are added up, not multiplied out, because the two round differently, and a place
    // that lands just below a whole number makes floor pick another pixel.
    for (int j = 0; j < height; ++j, bv += b / height, ev += e / height, hv += h / height) {
        double au = 0, du = 0, gu = 0;
        for (int i = 0; i < width; ++i, au += a / width, du += d / width, gu += g / width) {
            const double w = gu + hv + 1;
            const Triple pixel = naive_sample(ycbcr, (au + bv + x0) / w, (du + ev + y0) / w);
            std::ranges::copy(naive_rgb(pixel, false), out.row(j) + 3 * i);
        }
    }
    return out;
}

TEST(Perspective, FollowsTheFormulasOnEveryTarget)
{
    Random random(1);
    const RgbPlane page = random_plane<24>(random, 40, 60, 180), ycbcr = copy(page);
    fill_rows(page.part({5, 30, 5, 20}), 201);
    // The flat patch was painted after ycbcr was copied, so the page has to be copied again before
    // the conversion.
    copy_rows(page.view(), ycbcr.view());
    rgb_to_ycbcr_inplace(ycbcr);
    // The third outline is the second with two opposite corners exchanged, which mirrors the
    // picture. The fourth reaches beyond the page, and the last is a single point, so that each
    // destination pixel samples (9, 9).
    const Corners outlines[] = {{0, 0, 59, 0, 59, 39, 0, 39},   {5, 7, 55, 1, 50, 38, 2, 30},
                                {50, 38, 55, 1, 5, 7, 2, 30},   {-20, -9, 90, 3, 70, 60, -5, 45},
                                {10, 2, 50, 8, 55, 36, 15, 30}, {9, 9, 9, 9, 9, 9, 9, 9}};
    for (const Corners& outline : outlines) {
        const RgbPlane expected = naive_perspective(ycbcr, outline, 45, random.between(130, 300));
        on_every_target([&] {
            const RgbPlane src = copy(page), dst(expected.height, expected.width);
            ASSERT_EQ(straighten(src, outline, dst), 0);
            EXPECT_TRUE(same_pixels(dst, expected));
            EXPECT_TRUE(same_pixels(src, ycbcr));
        });
    }
}

TEST(Perspective, OnlySuccessConvertsTheSource)
{
    Random random(2);
    const RgbPlane page = random_plane<24>(random, 10, 10, 30), dst(4, 4);
    const Corners square{0, 0, 9, 0, 9, 9, 0, 9};
    // The sides of the first outline cross, the second has an inward corner at (2, 2), and in the
    // third (3, 6) lies on the line from (9, 0) to (0, 9).
    const Corners crossed{0, 0, 9, 0, 0, 9, 9, 9}, dented{0, 0, 9, 0, 2, 2, 0, 9},
        triangle{3, 6, 9, 0, 9, 9, 0, 9};
    const RgbPlane src = copy(page);
    for (const Corners& outline : {crossed, dented, triangle}) EXPECT_EQ(straighten(src, outline, dst), -1);
    EXPECT_EQ(straighten(src.rows(0, 0), square, dst), -1);
    EXPECT_TRUE(same_pixels(src, page));

    // An empty destination is still a success, so this call converts src, which serves below as
    // the expected source after a successful call.
    EXPECT_EQ(straighten(src, square, dst.rows(0, 0)), 0);
    EXPECT_EQ(triple_at(src.row(9), 9), naive_ycbcr(triple_at(page.row(9), 9)));
    EXPECT_EQ(
        straighten(copy(page), {INT32_MIN, INT32_MIN, INT32_MAX, 0, INT32_MAX, INT32_MAX, 0, INT32_MAX}, dst),
        0);

    for_each_refusal([&](Refusal& refusal) {
        const RgbPlane fresh = copy(page);
        const int status = refusal.during([&] { return straighten(fresh, square, dst); });
        EXPECT_TRUE(same_pixels(fresh, status == 0 ? src : page));
    });
}

TEST(Perspective, CornersComeIntoOrderFromAnyOther)
{
    const Corners cases[] = {
        {0, 0, 100, 0, 100, 50, 0, 50},
        {50, 0, 100, 50, 50, 100, 0, 50},  // a diamond
        {9, 0, 90, 5, 80, 70, 2, 60},      // the bottom left corner lies further left
        {0, 0, 10, 10, 20, 20, 5, 30},     // equal slopes
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX},
    };
    for (const Corners& expected : cases) {
        // next_permutation reaches all 24 orders only from the sorted one. With the order 2, 0, 1,
        // 3, p[2] and p[3] receive corner 0, that is expected[0] and expected[1].
        std::array order{0, 1, 2, 3};
        do {
            Corners p;
            for (int i = 0; i < 8; ++i) p[i] = expected[2 * order[i / 2] + i % 2];
            ASSERT_EQ(check_points_order(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7]), 0);
            ASSERT_EQ(p, expected);
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

TEST(Perspective, TheProposedSizeIsTheMeanOfOppositeSides)
{
    const auto size_of = [](const Corners& p) {
        int32_t height = 0, width = 0;
        const int status = give_appropriate_height_and_width(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7],
                                                             &height, &width);
        return std::array{status, height, width};
    };
    EXPECT_EQ(size_of({0, 0, 100, 0, 100, 50, 0, 50}), (std::array{0, 50, 100}));
    // Fractions are dropped: the upright sides of 20 and 9.06 average 14.5, giving 14, and the
    // other two of 10.77 and 13.04 average 11.9, giving 11.
    EXPECT_EQ(size_of({0, 0, 10, 4, 11, 13, 0, 20}), (std::array{0, 14, 11}));
    EXPECT_EQ(size_of({0, 0, INT32_MAX, 0, INT32_MAX, 70000, 0, 70000}), (std::array{0, 70000, INT32_MAX}));
    // This width is 2^31, one more than an int32_t holds, so the call fails and leaves both
    // outputs at 0.
    EXPECT_EQ(size_of({-1, 0, INT32_MAX, 0, INT32_MAX, 5, -1, 5}), (std::array{-1, 0, 0}));
}

}  // namespace
}  // namespace talmir::test

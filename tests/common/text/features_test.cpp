/*
 * Checks gradient, polar, Gabor and thinning results on inputs small enough to compute by hand.
 * Fractions are cut rather than rounded, and results outside the byte range either stop at 0 or
 * keep their low byte, depending on the function.
 */
#include <cmath>

#include "common/text/glyphs/feature_images.h"
#include "common/text/glyphs/gabor.h"
#include "common/text/glyphs/thinning.h"
#include "tests/common/text/support.h"

namespace common::test {
namespace {

/// Brightens by 30 to the right and by 10 downwards.
const Values slope = {{0, 30, 60}, {10, 40, 70}, {20, 50, 80}};

TEST(Features, ReliefShowsWhatBrightensInItsDirection)
{
    const BasicImage image = grey_image(slope);
    EXPECT_EQ(values_of(*emboss_image(image, 0)), (Values{{30, 30, 0}, {30, 30, 0}, {0, 0, 0}}));
    // The differences 30 and 10 are weighted by cosine and sine: (30 * 0.5 + 10 * 0.866) / 1.366 =
    // 17.3.
    EXPECT_EQ(emboss_image(image, 60)->get_pixel(0, 0), 17u);
    EXPECT_EQ(count_black_pixels(*emboss_image(image, 180)), 9);

    std::vector<int> centres;
    for (const SharedImage& relief : directional_gradient_images(image, 6)) {
        centres.push_back(relief->get_pixel(1, 1));
        EXPECT_GE(count_black_pixels(*relief), 8);
    }
    // The directions are 60 degrees apart. Across two pixels the differences are 60 and 20, so the
    // second image holds (60 * 0.5 + 20 * 0.866) / 1.366 = 34.6, and negative results become 0.
    EXPECT_THAT(centres, ElementsAre(60, 34, 0, 0, 0, 9));
}

TEST(Features, AnglesFoldOppositeGradientsUnlessVertical)
{
    const struct {
        int gx, gy, angle;
    } cases[] = {{0, 0, -1}, {0, 5, 90}, {0, -5, 270}, {6, 2, 18}, {-6, -2, 18}, {-6, 2, 342}};
    for (const auto& [gx, gy, angle] : cases) {
        // The table is resized to the image: cells that existed keep their 7, new ones start at
        // -1, and only the inner pixel is computed.
        std::vector<std::vector<int32_t>> table = {{7}, {7, 7, 7, 7}};
        gradient_angle_map(grey_image({{9, 9, 9}, {9, 9, 9 + gx}, {9, 9 + gy, 9}}), table);
        EXPECT_EQ(table, (Values{{7, -1, -1}, {7, angle, 7}, {-1, -1, -1}}));
    }
}

TEST(Features, PolarFormsKeepTheLowByte)
{
    // The offset 10 is taken off first: 13 and 14 become 3 and 4, with length 5 and an angle of
    // 53.1 degrees, which is 37.8 of 256 steps.
    const auto [magnitude, angle] =
        gradient_to_polar(grey_image({{13, 7, 250}}), grey_image({{14, 6, 200}}), 10);
    EXPECT_EQ(values_of(*magnitude), (Values{{5, 5, 306 - 256}}));
    EXPECT_EQ(values_of(*angle), (Values{{37, 165, 27}}));
    // Step 160 is 225 degrees: 100 * -0.707 + 50 = -20.7, which wraps to 236.
    const auto [gx, gy] = polar_to_gradient(grey_image({{100, 100}}), grey_image({{32, 160}}), 50);
    EXPECT_EQ(values_of(*gx), (Values{{120, 256 - 20}}));
    EXPECT_EQ(values_of(*gy), (Values{{120, 256 - 20}}));
}

TEST(Features, SubtractionStopsAtZeroAndStaysInsideItsImages)
{
    EXPECT_EQ(values_of(*subtract_images(grey_image({{9, 9}}), grey_image(slope))), (Values{{9, 0}}));
    EXPECT_EQ(values_of(*subtract_images(grey_image({{9, 9}}), bitonal_image({"#."}))), (Values{{8, 9}}));
    EXPECT_THROW(subtract_images(grey_image(slope), grey_image({{9, 9}})), const char*);
}

TEST(Gabor, TheWaveRunsDownTheColumnsAtAngleZero)
{
    const GaborWave wave{.sigma = 2, .frequency = 0.25, .theta = 0, .extent = 2.2};
    const auto even = gabor_kernel_even_int(wave), odd = gabor_kernel_odd_int(wave);
    // The radius is 2 * 2.2, cut to 4, hence 9 rows.
    ASSERT_EQ(even.size(), 9u);
    EXPECT_EQ(even[4][4], 248);
    // One row from the centre is a quarter wave, where the cosine is 0 and the sine is 1 in size.
    EXPECT_EQ(even[3], std::vector(9, 0));
    EXPECT_EQ(odd[4], std::vector(9, 0));
    EXPECT_NEAR(odd[3][4], 256 * std::exp(-0.125), 8);
    EXPECT_EQ(odd[5][4], -odd[3][4]);
    // The float kernels carry the Gaussian factor 1 / (2 * pi * sigma * sigma), in place of the
    // 256 of the integer ones.
    EXPECT_NEAR(gabor_kernel_even(wave)[4][4], 0.971008 / (4 * 6.283), 1e-7);
    EXPECT_NEAR(gabor_kernel_odd({2, 0.25, M_PI / 2, 2})[4][3], odd[3][4] / 256.0 / (4 * 6.283), 1e-3);
}

TEST(Thinning, ABarBecomesItsMiddleLine)
{
    for (const int width : {20, 130}) {
        Drawing expected(5, std::string(width, '.'));
        // Two pixels go from each side of the bar, which leaves row 2.
        expected[2].replace(2, width - 4, width - 4, '#');
        EXPECT_EQ(drawing_of(*thin_image(bitonal_image(Drawing(5, std::string(width, '#'))))), expected);
    }
    const Drawing without_interior = {"#..##", "...##"};
    EXPECT_EQ(drawing_of(*thin_image(bitonal_image(without_interior))), without_interior);
}

TEST(Thinning, ARingStaysClosed)
{
    const BasicImage ring = bitonal_image({"#########", "#########", "#########", "###...###", "###...###",
                                           "#########", "#########", "#########"});
    EXPECT_EQ(drawing_of(*thin_image(ring)), (Drawing{".........", ".#######.", ".##...##.", ".#.....#.",
                                                      ".#.....#.", ".##...##.", ".#######.", "........."}));
}

}  // namespace
}  // namespace common::test

/*
 * Checks the conversions between RGB and luma with two colour differences, both in place and
 * through three separate planes. The expected pages are mapped once from the scalar formulas, and
 * every target must then match them exactly. The two ways back differ in how they find green, so
 * each has its own expected page.
 */
#include "engine/geometry/planes/conversions.h"

#include "tests/engine/geometry/formulas.h"
#include "tests/support/pictures.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

/// Every pair of second and third channels under a random first one, in rows with awkward ends.
RgbPlane every_pair()
{
    Random random(1);
    RgbPlane image = random_plane<24>(random, 110, 601);
    // The 110 * 601 = 66110 pixels have room for all 65536 pairs; the last 574 stay random.
    for (int i = 0; i < 1 << 16; ++i) {
        uint8_t* pixel = image.row(i / image.width) + i % image.width * 3;
        pixel[1] = static_cast<uint8_t>(i), pixel[2] = static_cast<uint8_t>(i >> 8);
    }
    return image;
}

template <class Formula>
RgbPlane mapped(const RgbPlane& image, Formula formula)
{
    RgbPlane result = copy(image);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::ranges::copy(formula(triple_at(image.row(y), x)), result.row(y) + 3 * x);
        }
    }
    return result;
}

TEST(PlaneConversions, ColourFollowsTheFormulasOnEveryTarget)
{
    const RgbPlane image = every_pair();
    const RgbPlane forward = mapped(image, naive_ycbcr);
    const RgbPlane backward = mapped(image, [](Triple p) { return naive_rgb(p, false); });
    const RgbPlane merged = mapped(image, [](Triple p) { return naive_rgb(p, true); });
    on_every_target([&] {
        RgbPlane result = copy(image);
        rgb_to_ycbcr_inplace(result);
        EXPECT_TRUE(same_pixels(result, forward));
        result = copy(image);
        ycbcr_to_rgb_inplace(result);
        EXPECT_TRUE(same_pixels(result, backward));

        GreyPlane planes[3];
        for (GreyPlane& plane : planes) plane = GreyPlane(image.height, image.width);
        rgb_to_ycbcr_planes(image, planes[0], planes[1], planes[2]);
        for (int y = 0; y < image.height; ++y) {
            for (int i = 0; i < 3 * image.width; ++i) {
                uint8_t& value = planes[i % 3].row(y)[i / 3];
                ASSERT_EQ(value, forward.row(y)[i]);
                // Once checked, the plane takes the image's own channel, so that the merge below
                // starts from the same input as `merged`.
                value = image.row(y)[i];
            }
        }
        ycbcr_planes_to_rgb(planes[0], planes[1], planes[2], result);
        EXPECT_TRUE(same_pixels(result, merged));
    });
}

TEST(PlaneConversions, TheTwoInversesDifferOnPureRed)
{
    Triple pixel{255, 0, 0}, merged{};
    const Rgb image{pixel.data(), 1, 1, 3};
    rgb_to_ycbcr_inplace(image);
    // From these values red returns as 76 + 178 = 254. Solving the luma for green leaves 3606 /
    // 38470 = 0, while the differences give 76 - 75 = 1, hence the two results below.
    EXPECT_EQ(pixel, (Triple{76, 255, 85}));
    ycbcr_planes_to_rgb({&pixel[0], 1, 1, 1}, {&pixel[1], 1, 1, 1}, {&pixel[2], 1, 1, 1},
                        {merged.data(), 1, 1, 3});
    EXPECT_EQ(merged, (Triple{254, 0, 0}));
    ycbcr_to_rgb_inplace(image);
    EXPECT_EQ(pixel, (Triple{254, 1, 0}));
}

}  // namespace
}  // namespace talmir::test

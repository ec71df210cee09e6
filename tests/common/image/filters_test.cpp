/*
 * Compares blurs, convolutions, resampling and Lanczos resizing with known weights, with values
 * worked out by hand and with plain reference loops. Images are handled as ink, 255 minus the grey
 * value: a convolution starts from the fill value and subtracts weighted ink, so the area outside
 * an image adds nothing. Many expected values depend on where a result is cut to a whole number,
 * and a change in the order of arithmetic can shift them by a level.
 */
#include <cmath>
#include <numeric>

#include "common/image/filters/convolution.h"
#include "common/image/filters/grey_filters.h"
#include "common/image/filters/lanczos.h"
#include "common/image/filters/matrix_filters.h"
#include "common/image/filters/resampling.h"
#include "tests/common/image/images.h"
#include "tests/support/targets.h"

namespace common::test {
namespace {

// The expected weights are written to six decimals, so they can be off by 5e-7; the tolerance adds
// a little to that.
auto near(std::vector<double> weights)
{
    return testing::Pointwise(testing::DoubleNear(6e-7), weights);
}

TEST(Kernels, HaveTheirKnownWeights)
{
    Kernel column, row, square;
    make_gaussian_kernels(column, row, 1, 3, 2);
    // A column kernel holds one weight in each inner vector, while a row kernel is a single inner
    // vector, hence the different nesting of the matchers.
    EXPECT_THAT(column,
                ElementsAre(near({0.000273}), near({0.105383}), near({0.774752}), testing::_, testing::_));
    EXPECT_THAT(row, ElementsAre(near({0.007532, 0.035128, 0.110349, 0.215617, 0.258251, 0.215617, 0.110349,
                                       0.035128, 0.007532})));

    make_gaussian_kernel(column, row, 4);
    EXPECT_THAT(row, ElementsAre(near({0.008936, 0.026346, 0.065775, 0.121744, 0.175702, 0.193688, 0.175702,
                                       0.121744, 0.065775, 0.026346, 0.008936})));
    // The weights are not normalised to a sum of 1. The missing part shows in the blurred values
    // tested further down.
    EXPECT_NEAR(std::accumulate(row[0].begin(), row[0].end(), 0.0), 0.990694, 1e-6);
    make_gaussian_kernel(column, row, 3);
    EXPECT_EQ(column.size(), 9);
    EXPECT_NEAR(std::accumulate(row[0].begin(), row[0].end(), 0.0), 0.995502, 1e-6);
    EXPECT_NEAR(fast_exp(0), 0.9710078, 1e-7);

    make_gaussian_kernel_2d(square, 1);
    ASSERT_EQ(square.size(), 5);
    // Size 1 stands for a standard deviation of 0.5, whose square is the 0.25 here. One step along
    // the diagonal has squared distance 2, so its exponent is -2 / (2 * 0.25) = -4. The peak uses
    // 0.9710078 because fast_exp(0) is not quite 1.
    EXPECT_NEAR(square[2][2], 0.9710078 / (0.25 * 6.28318), 1e-6);
    EXPECT_NEAR(square[1][3] / square[2][2], std::exp(-4), 0.002);
    EXPECT_GT(fast_exp(-100), 0);
    EXPECT_EQ(fast_exp(-100.01), 0);

    // The number of equal weights is twice the radius, cut to a whole number: radius 2 gives 4
    // weights and 0.7 gives 1.
    make_box_kernel(row, column, 2, 0.7);
    EXPECT_EQ(row, (Kernel{{0.25, 0.25, 0.25, 0.25}}));
    EXPECT_EQ(column, (Kernel{{1}}));
}

// The reference for convolve_with_kernel: it starts from the low 8 bits of the fill, subtracts the
// ink under one kernel row at a time, and cuts and clamps the value after each row. Because of
// that cutting, summing the whole kernel first would give other results.
BasicImage naive_convolution(const Image& source, const Kernel& kernel, int fill)
{
    const int rows = kernel.size(), columns = kernel[0].size();
    return generated_image(format_of(source), [&](int x, int y) {
        int value = fill & 255;
        for (int a = 0; a < rows; ++a) {
            double ink = 0;
            for (int b = 0; b < columns; ++b) {
                // An even size reaches one pixel further to the left and up: 4 columns cover x - 2
                // to x + 1.
                const int sx = x - columns / 2 + b, sy = y - rows / 2 + a;
                if (source.bounds().contains(sx, sy)) ink += (255 - source.get_pixel(sx, sy)) * kernel[a][b];
            }
            value = std::clamp(static_cast<int>(value - ink), 0, 255);
        }
        return value;
    });
}

TEST(Convolution, TruncatesAfterEachKernelRowOnEveryTarget)
{
    // These kernels bring negative weights, even sizes and a row without weights, for which only
    // the fill is left.
    std::vector<Kernel> kernels = {
        {{0.5}, {-0.7}, {1.2}}, {{0.1, -0.3}, {0, 0.9}}, {{0.1}, {0.07}, {0.35}}, {{}}};
    for (const double size : {0.5, 1.0, 1.5, 2.5, 3.0, 3.5, 4.0, 5.0, 24.5}) {
        Kernel a, b, c, d;
        make_gaussian_kernel(a, b, size);
        make_box_kernel(c, d, size, size);
        kernels.insert(kernels.end(), {a, b, c, d});
    }
    make_gaussian_kernel_2d(kernels.emplace_back(), 2);
    Random random(1);
    for (const Kernel& kernel : kernels) {
        // The narrow images can be smaller than the kernel, so that it hangs over both sides at
        // once.
        for (const int width : {random.between(1, 15), random.between(65, 200)}) {
            BasicImage source = random_image(random, random.between(1, 14), width, grey);
            // One value is drawn for the whole first third, which puts a flat area next to the
            // noise.
            std::fill_n(source.data(), source.byte_size() / 3, random.chance(50) ? 255 : random.byte());
            // Fills above 255 check that just the low 8 bits are used.
            const int fill = random.chance(70) ? 255 : random.between(0, 999);
            const BasicImage expected = naive_convolution(source, kernel, fill);
            talmir::test::on_every_target([&] {
                BasicImage target = blank(source.height(), width, grey);
                convolve_with_kernel(source, target, kernel, fill);
                ASSERT_TRUE(talmir::test::same_pixels(target.grey(), expected.grey()))
                    << &kernel - kernels.data();
            });
        }
    }
}

TEST(Convolution, SmoothsBlackAgainstAWhiteOutside)
{
    for (const auto [sigma, inner, corner, edge] : {std::array{3, 1, 154, 94}, {4, 2, 163, 102}}) {
        Kernel column, row;
        make_gaussian_kernel(column, row, sigma);
        BasicImage image = blank(25, 25, grey), scratch = image;
        convolve_with_kernel(image, scratch, column, 255);
        convolve_with_kernel(scratch, image, row, 255);
        // The column pass has brought the middle to 0. The row weights sum to 0.995502 for 3 and
        // 0.990694 for 4, so 255 - 255 * sum leaves 1.1 and 2.4, cut to 1 and 2.
        EXPECT_EQ(image.get_pixel(12, 12), inner);
        EXPECT_EQ(image.get_pixel(0, 24), corner);
        // The two passes cut their values at different steps, so the top and left edges need not
        // agree, and one match is enough.
        EXPECT_THAT((std::array{image.get_pixel(12, 0), image.get_pixel(0, 12)}), testing::Contains(edge));
    }
}

TEST(Convolution, TruncatesEachTapOfAColumnKernel)
{
    Kernel column, row;
    make_gaussian_kernel(column, row, 3);
    BasicImage black = blank(25, 25, grey), dot = uniform(25, 25, 255), scratch = black;
    convolve_with_kernel(black, scratch, column, 255);
    // Cutting after each of the 9 taps loses enough to end at 0, where a single cut at the end
    // would leave 1.
    EXPECT_EQ(scratch.get_pixel(12, 12), 0);
    dot.set_pixel(12, 12, 0);
    convolve_with_kernel(dot, scratch, column, 255);
    // Only the centre tap meets the dot: 255 - 255 * 0.258251 = 189.1.
    EXPECT_EQ(scratch.get_pixel(12, 12), 189);
    convolve_with_kernel(scratch, dot, row, 255);
    const std::vector<uint32_t> middle = values_of(dot)[12];
    // The row pass spreads the remaining ink of 66: 255 - 66 * 0.258251 = 237.96 in the middle,
    // then 240.8 and 247.7 to either side, each cut down.
    EXPECT_THAT(std::vector(&middle[10], &middle[15]), ElementsAre(247, 240, 237, 240, 247));
}

TEST(Blurs, SpreadInkAlongTheirOwnAxes)
{
    const BasicImage dot = drawn({".....", "..#..", "....."});
    const std::vector<uint32_t> white(5, 255);
    // Radius 1 gives two weights of 0.5, which reach the dot from its own column and the next one
    // to the right. Radius 0.7 gives one weight, so the rows above and below stay white.
    EXPECT_EQ(values_of(*box_blur_to_grey(dot, 1, 0.7)), (Values{white, {255, 255, 127, 127, 255}, white}));
    // White does not stay 255 here: it comes out at 252 for 3 and at 250 for 4.
    EXPECT_EQ(values_of(*gaussian_blur_to_grey(blank(2, 3), 3)), values_of(uniform(2, 3, 252)));
    EXPECT_EQ(values_of(*gaussian_blur_to_grey(uniform(2, 3, 255), 4)), values_of(uniform(2, 3, 250)));
    const SharedImage wide = gaussian_blur_to_grey_xy(dot, 3, 1, 2);
    EXPECT_LT(wide->get_pixel(3, 1) + 30, wide->get_pixel(2, 2));

    // Seed 5 draws 637, 449 and 606 first; the kernel's rows run along x.
    const Values shaken = values_of(*random_kernel_blur_to_grey(dot, 2.9, 5));
    // Darkening is proportional to a weight, so its ratios equal those of the drawn numbers
    // whatever the weights are divided by.
    EXPECT_NEAR((255.0 - shaken[1][2]) / (255.0 - shaken[2][2]), 637.0 / 449, 0.03);
    EXPECT_NEAR((255.0 - shaken[1][3]) / (255.0 - shaken[2][2]), 606.0 / 449, 0.03);
    EXPECT_EQ(values_of(*random_kernel_blur_to_grey(image_of({{7, 200}}), 0.5, 0)), (Values{{7, 200}}));
}

TEST(Matrices, AreConvolvedWithTheKernelTurned)
{
    Matrix centre;
    convolve_matrix(centre, {{1}}, {{1, 2, 3}});
    EXPECT_EQ(centre, (Matrix{{2}}));
    Matrix out = {{9}};
    // A lone 1 reproduces the kernel in reading order around itself, so 2 and 3 remain. Without
    // turning the kernel the result would be 2, 1, 0. The old content and size of the output are
    // replaced.
    convolve_matrix(out, {{1, 0, 0}}, {{1, 2, 3}});
    EXPECT_EQ(out, (Matrix{{2, 3, 0}}));
    convolve_matrix_column(out, {{0}, {0}, {1}}, {{1}, {2}, {3}});
    EXPECT_EQ(out, (Matrix{{0}, {1}, {2}}));
}

TEST(GreyFilters, WeighTheNeighbourhood)
{
    const BasicImage image = image_of({{255, 255, 255}, {255, 0, 255}, {255, 255, 245}});
    EXPECT_EQ(values_of(*smooth3x3_weighted(image)),
              (Values{{255, 255, 255}, {255, 145, 255}, {255, 255, 245}}));
    // The position is cut to (2, 2), and the 2 x 2 kernel covers the pixels from (1, 1) to there,
    // with ink 255 and 10. The result is not clamped and may be negative.
    EXPECT_EQ(kernel_response_int(image, {2.7, 2}, {{2, 0}, {0, 3}}), 255 - 2 * 255 - 3 * 10);
    EXPECT_EQ(kernel_response(image, {1, 1}, {{0, 0.5, 0}}), 127.5);
    EXPECT_EQ(kernel_response(image, {-5, 1}, {{1, 1, 1}}), 255);
}

TEST(GreyFilters, DeconvolutionCorrectsItsEstimate)
{
    const BasicImage observed = image_of({{255, 205}});
    const Kernel half_ink = {{0.5}};
    BasicImage target;
    // An estimate of 205 has ink 50, which blurs to 230, 25 above the observed value. The mean
    // error over two pixels is 12.5, returned as 12, and the pixel moves by 1.5 * 25, cut to 37,
    // from 205 to 168.
    EXPECT_EQ(deconvolve_iterative(observed, target, half_ink, 1, 1.5, 255), 12);
    EXPECT_EQ(values_of(target), (Values{{255, 168}}));
    EXPECT_EQ(deconvolve_iterative(observed, target, half_ink, 2, 1, 255), 6);
    EXPECT_EQ(deconvolve_iterative(observed, target, half_ink, 2, 0, 255), 0);
    // At 156 the ink is 99, and 255 - 49.5 is cut to 205, which is the observed value, so no error
    // is left.
    EXPECT_EQ(values_of(target), (Values{{255, 156}}));
}

TEST(Resampling, RepeatsTheTopLeftOfEachBlock)
{
    Random random(2);
    // Factor 50 is larger than both sides, so the whole image shrinks to its top left pixel.
    for (const int factor : {1, 2, 3, 7, 8, 9, 50}) {
        const BasicImage source = random_image(random, 10, 43, grey);
        const BasicImage expected = generated_image(format_of(source), [&](int x, int y) {
            return source.get_pixel(x - x % factor, y - y % factor);
        });
        const BasicImage small = downsample_by_factor(source, factor);
        EXPECT_EQ(values_of(downsample_by_factor_any(source, factor)), values_of(small));
        EXPECT_EQ(values_of(upsample_by_factor(small, factor, 10, 43)), values_of(expected));
        EXPECT_EQ(values_of(upsample_by_factor_any(small, factor, 10, 43)), values_of(expected));
        // A size of 0 asks for whole blocks: with factor 8, 43 columns make 6 blocks and a width
        // of 48.
        EXPECT_EQ(upsample_by_factor(small, factor, 0, 0).width(), (42 / factor + 1) * factor);
    }
}

TEST(Lanczos, HasItsKnownResponse)
{
    const auto impulse_at = [](int column) {
        return generated_image({1, 24, grey}, [=](int x, int) { return x == column ? 250 : 50; });
    };
    // 50 + 200 times the weights: 0.2839 and -0.0315 when halving, 0.2607, 0.1129, -0.0282 and -0.0104 for a
    // third.
    const auto halved = values_of(*resize_lanczos2_to_grey(impulse_at(12), 12, 1))[0];
    EXPECT_THAT(std::vector(&halved[4], &halved[8]), ElementsAre(43, 106, 106, 43));
    const auto third = values_of(*resize_lanczos2_to_grey(impulse_at(12), 8, 1))[0];
    EXPECT_THAT(std::vector(&third[2], &third[6]), ElementsAre(47, 72, 102, 44));
    EXPECT_EQ(values_of(*resize_lanczos2_to_grey(image_of({{1, 2}, {3, 4}}), 6, 3)),
              (Values{{1, 1, 1, 2, 2, 2}, {3, 3, 3, 4, 4, 4}, {3, 3, 3, 4, 4, 4}}));
    // Down a column the taps are still those of the width's ratio, 1 here: -2 to 2, without the lobes at 3.
    const BasicImage column = generated_image({24, 3, grey}, [](int, int y) { return y == 12 ? 250 : 50; });
    const Values rows = values_of(*resize_lanczos2_to_grey(column, 3, 12));
    EXPECT_THAT(std::vector(&rows[4], &rows[8]),
                ElementsAre(testing::Each(testing::AnyOf(49, 50)), testing::Each(103), testing::Each(103),
                            testing::Each(testing::AnyOf(49, 50))));
    // The weights add up to 1 only within rounding, so a flat 200 may be cut to 199.
    EXPECT_THAT(values_of(*resize_lanczos2_to_grey(uniform(30, 30, 200), 7, 11)),
                testing::Each(testing::Each(testing::AnyOf(199, 200))));
}

TEST(Lanczos, StepsBetweenRowsByTheBytesPerLine)
{
    // Two black rows of 3 pixels, stored 5 bytes apart; the white gap bytes must not be read as pixels.
    uint8_t pixels[] = {0, 0, 0, 255, 255, 0, 0, 0, 255, 255};
    const BasicImage wrapped(pixels, 3, 2, 5, grey, 300, 300);
    EXPECT_EQ(values_of(*resize_lanczos2_to_grey(wrapped, 3, 2)), (Values{{0, 0, 0}, {0, 0, 0}}));
}

TEST(Filters, NameTheArgumentThatIsOutOfRange)
{
    BasicImage image = blank(2, 2, grey), target = image;
    // NAN compares false with everything, so a test for sigma <= 0 alone would let it through.
    // Radius 0.4 is refused because twice that is cut to no weights at all, and 2 rows enlarged by
    // 2 cannot fill a height of 5.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { gaussian_blur_to_grey(image, 0); }, "sigma"},
        {[&] { gaussian_blur_to_grey(image, NAN); }, "sigma"},
        {[&] { box_blur_to_grey(image, 1, 0.4); }, "radius"},
        {[&] { random_kernel_blur_to_grey(image, -1, 0); }, "size"},
        {[&] { convolve_with_kernel(image, target, {}, 255); }, "kernel"},
        {[&] { convolve_with_kernel(blank(2, 2), target, {{1}}, 255); }, "grey"},
        {[&] { convolve_with_kernel(blank(3, 2, grey), target, {{1}}, 255); }, "target"},
        {[&] { downsample_by_factor(image, 0); }, "factor"},
        {[&] { upsample_by_factor(image, 2, 5, 4); }, "height"},
        {[&] { resize_lanczos2_to_grey(image, 0, 1); }, "size"},
    };
    for (const auto& [call, word] : cases) EXPECT_THAT(thrown_by(call), HasSubstr(word));
}

}  // namespace
}  // namespace common::test

/*
 * Checks the image operations against small literal pictures and against slow per-pixel models. A
 * literal image passes through one operation and is read back with values_of or drawing_of. The
 * randomised tests compute the expected image one pixel at a time and compare it with the
 * operation's result over many sizes and offsets. Their generators have fixed seeds, so a failing
 * round can be repeated. Several tables pair a function with its expected result, and a new case
 * there is a new row.
 */
#include <cmath>
#include <functional>

#include "common/image/measure/shape_distance.h"
#include "common/image/ops/arithmetic.h"
#include "common/image/ops/black_ratio.h"
#include "common/image/ops/compare.h"
#include "common/image/ops/draw.h"
#include "common/image/ops/morphology.h"
#include "common/image/ops/paste.h"
#include "common/image/ops/rearrange.h"
#include "engine/core/raster/bits.h"
#include "tests/common/image/images.h"

namespace common::test {
namespace {

TEST(Compare, LooksAtSizesAndValues)
{
    // The channels of the first pixel differ by 3, 1 and 0, and the largest decides
    // images_equal_within. For images_similar, one pixel of four is 25 percent, and the limit
    // itself still passes.
    const BasicImage a = image_of({{0x102030, 0, 0, 0}}, rgb), b = image_of({{0x131F30, 0, 0, 0}}, rgb);
    EXPECT_TRUE(images_equal(a, a) && !images_equal(a, b) && !images_equal(blank(1, 2), blank(2, 2)));
    EXPECT_TRUE(images_equal_within(a, b, 3) && !images_equal_within(a, b, 2));
    EXPECT_TRUE(images_similar(a, b, 25) && !images_similar(a, b, 24.9));
    EXPECT_TRUE(images_similar(blank(0, 3), blank(0, 3), 0));
}

TEST(Compare, CountsBitsButNoPadding)
{
    Random random(1);
    // A width of 75 is no multiple of 8, so each row ends inside a byte and the counts have to
    // stop there.
    const BasicImage a = random_image(random, 5, 75, bitonal), b = random_image(random, 5, 75, bitonal);
    BasicImage rest = blank(5, 75);
    subtract_image(rest, a, b);
    EXPECT_EQ(count_uncovered_bits(a, b), count_black_pixels(rest));
    EXPECT_EQ(count_differing_bits(a, b), count_uncovered_pixels(a, b) + count_uncovered_pixels(b, a));
    rest = a;
    intersect_black_in_place(rest, b);
    EXPECT_EQ(count_black_pixels(rest), count_black_pixels(a) - count_uncovered_bits(a, b));
}

TEST(Compare, RefuseAnImageSmallerThanTheFirst)
{
    // low lacks a row and narrow lacks columns, so a check of height alone or width alone would
    // let a case through.
    const BasicImage a = blank(4, 40), low = blank(3, 40), narrow = blank(4, 20), grey_a = blank(4, 4, grey);
    BasicImage out = blank(4, 39), target = a, grey_target = grey_a;
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { count_differing_bits(a, low); }, "count_differing_bits: b"},
        {[&] { count_uncovered_bits(a, narrow); }, "count_uncovered_bits: b"},
        {[&] { count_uncovered_pixels(a, narrow); }, "count_uncovered_pixels: b"},
        {[&] { subtract_image(out, a, a); }, "subtract_image: out"},
        {[&] { subtract_image(target, a, low); }, "subtract_image: out and b"},
        {[&] { intersect_black_in_place(target, low); }, "intersect_black_in_place: b"},
        {[&] { intersect_black_in_place(grey_target, blank(4, 3, grey)); }, "intersect_black_in_place: b"},
        {[&] { mismatch_distance_score(a, narrow); }, "mismatch_distance_score: b"},
    };
    for (const auto& [call, start] : cases) EXPECT_THAT(thrown_by(call), testing::StartsWith(start));
    EXPECT_EQ(count_differing_bits(narrow, a), 0) << "a larger second image is read where the first lies";
}

TEST(Arithmetic, ChangesValues)
{
    BasicImage image = image_of({{0, 1, 200, 255}}), colour = image_of({{0x0100FF}}, rgb);
    // Products keep their low byte instead of saturating: 200 * 2 = 400 becomes 400 - 256 = 144.
    scale_pixel_values(image, 2);
    EXPECT_EQ(values_of(image), (Values{{0, 2, 144, 254}}));
    scale_pixel_values(image, 0x1p32 + 1);
    EXPECT_EQ(values_of(image), (Values{{0, 2, 144, 254}}))
        << "a product beyond 32 bits keeps its low byte too";
    // Inverting gives 255, 253, 111, 1, and the replacement then turns the 255 into 0.
    invert_pixel_values(image);
    replace_pixel_value(image, 255, 0);
    // Black is 0 in grey, so white in either image wins: 111 meets 255 and becomes 255, while the
    // values that meet 0 stay.
    intersect_black_in_place(image, image_of({{0, 0, 255, 0}}));
    EXPECT_EQ(values_of(image), (Values{{0, 253, 255, 1}}));
    invert_pixel_values(colour);
    EXPECT_EQ(colour.get_pixel(0, 0), 0xFEFF00);
    // Channels saturate when added: 56 + 200 = 256 is held at 255.
    EXPECT_EQ(pack_rgb(RgbPixel{200, 56, 100} + RgbPixel{55, 200, 1}), 0xFFFF65);
}

TEST(Arithmetic, NoiseFollowsTheMersenneTwister)
{
    std::mt19937 engine;
    // UINT32_MAX / 10001 is 429453 in integer division, so a draw becomes a number from 0 to
    // 10001, and its remainder by 100 is below 30 for about 30 percent of the pixels.
    const BasicImage expected = generated_image(
        {9, 40, bitonal}, [&](int, int) { return engine() / (UINT32_MAX / 10001) % 100 < 30; });
    BasicImage image = blank(9, 40);
    add_random_noise(image, 30);
    EXPECT_EQ(drawing_of(image), drawing_of(expected));
}

TEST(Paste, ChangesExactlyTheOverlap)
{
    using Rule = uint32_t (*)(uint32_t, uint32_t);
    const Rule source_value = [](uint32_t, uint32_t s) { return s; };
    const struct {
        void (*paste)(Image&, const Image&, const Point2d&);
        ImageType type;
        Rule rule;
    } cases[] = {
        {or_paste_image, bitonal, [](uint32_t d, uint32_t s) { return d | s; }},
        {and_paste_image, bitonal, [](uint32_t d, uint32_t s) { return d & s; }},
        {paste_image, bitonal, source_value},
        {paste_image, grey, source_value},
        {paste_image, rgb, source_value},
    };
    Random random(2);
    for (int round = 0; round < 200; ++round) {
        const auto& c = cases[round % 5];
        BasicImage page = random_image(random, 4, random.between(1, 150), c.type);
        const BasicImage source = random_image(random, 3, random.between(1, 150), c.type);
        // The first ten rounds place the source far beyond the int range, where nothing may
        // change. Later offsets are tenths, so they can be fractional or negative.
        const Point2d at{round < 10 ? 1e30 : random.between(-900, 900) / 10.0,
                         random.between(-40, 50) / 10.0};
        BasicImage expected = page;
        generate_pixels(expected, [&](int x, int y) {
            const int sx = x - truncated(at.x), sy = y - truncated(at.y);
            const uint32_t d = page.get_pixel(x, y);
            return source.bounds().contains(sx, sy) ? c.rule(d, source.get_pixel(sx, sy)) : d;
        });
        c.paste(page, source, at);
        // Raw bytes are compared, padding included, so a paste that spills into the unused bits at
        // the end of a row is caught.
        ASSERT_TRUE(std::equal(page.data(), page.data() + page.byte_size(), expected.data())) << round;
    }
}

TEST(Paste, ChoosesItsRuleByTheDestination)
{
    using Row = std::vector<uint32_t>;
    const auto paint = [](Image& d, const Image& s, const Point2d& at) { paint_through_mask(d, s, at, 9); };
    const ImageType types[] = {bitonal, grey, rgb};
    const Row below[] = {{0, 0, 1, 1}, {200, 50, 7}, {0xC83810}},
              above[] = {{0, 1, 0, 1}, {100, 50, 0}, {0x37C801}};
    // Columns are bitonal, grey and colour. Intersecting is AND on bits but the larger value on
    // grey and on each colour channel; subtracting stops at 0. The difference is XOR on bits,
    // gives 255 on grey where the values are equal and 0 elsewhere, and leaves the colour page as
    // it was. Painting writes 9 where the mask is not 0.
    const struct {
        void (*paste)(Image&, const Image&, const Point2d&);
        Row expected[3];
    } cases[] = {
        {add_paste_image, {{0, 1, 1, 1}, {255, 100, 7}, {0xFFFF11}}},
        {intersect_paste_image, {{0, 0, 0, 1}, {200, 50, 7}, {0xC8C810}}},
        {subtract_paste_image, {{0, 0, 1, 0}, {100, 0, 7}, {0x91000F}}},
        {difference_paste_image, {{0, 1, 1, 0}, {0, 255, 0}, {0xC83810}}},
        {paint, {{0, 1, 1, 1}, {9, 9, 7}, {9}}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) {
            BasicImage page = image_of({below[i]}, types[i]);
            c.paste(page, image_of({above[i]}, types[i]), {});
            EXPECT_EQ(values_of(page)[0], c.expected[i]);
        }
    }
}

TEST(Draw, SetsItsPixelsAndClips)
{
    const std::pair<void (*)(Image&), Drawing> cases[] = {
        {[](Image& i) {
             // Corners may come in either order and are rounded down: 3.9 and 1.7 give columns 3
             // and 1, both included.
             draw_rectangle(i, {{3.9, 2.2}, {1.7, 0.5}}, 1);
         },
         {".###.", ".#.#.", ".###.", "....."}},
        {[](Image& i) {
             // -0.5 rounds down to -1, so the left edge lies outside the image and column 0 shows
             // just the top edge.
             draw_rectangle(i, {{2, 1e12}, {-0.5, 1}}, 1);
         },
         {".....", "###..", "..#..", "..#.."}},
        {[](Image& i) {
             // The first value goes to the frame and the third to the inside, while the second
             // goes to the corner pixel (3, 2) alone.
             draw_filled_rectangle(i, {{3, 2}, {0, 0}}, 1, 0, 1);
         },
         {"####.", "####.", "###..", "....."}},
        {[](Image& i) {
             draw_filled_rectangle(i, {{3.5, 9}, {0, 1}}, 0, 0, 1);
         },
         {".....", ".....", ".##..", ".##.."}},
        {[](Image& i) {
             draw_line(i, {0, 0}, {3, 1}, 1);
         },
         {"##...", "..##.", ".....", "....."}},
        {[](Image& i) {
             // On a steep line the column follows the row, here (y + 2) / 2 with halves rounded
             // up: 1, 1.5, 2 and 2.5 give columns 1, 2, 2 and 3.
             draw_line(i, {4, 6}, {0, -2}, 1);
         },
         {".#...", "..#..", "..#..", "...#."}},
        {[](Image& i) {
             draw_thick_line(i, {1, 1}, {3, 1}, 1, 3);
         },
         {".###.", ".###.", ".###.", "....."}},
        {[](Image& i) {
             // An even thickness has no middle row, and the spare one goes above the line.
             draw_thick_line(i, {1, 1}, {3, 1}, 1, 2);
         },
         {".###.", ".###.", ".....", "....."}},
        {[](Image& i) {
             draw_thick_line(i, {0, 0}, {3, 3}, 1, 3);
         },
         {"###..", "####.", ".####", "..##."}},
        {[](Image& i) {
             draw_thick_line(i, {1, 1}, {1, 1}, 1, 2);
         },
         Drawing(4, ".....")},
        {[](Image& i) {
             draw_thick_line(i, {1, 1}, {3, 1}, 1, 0);
         },
         Drawing(4, ".....")},
    };
    for (const auto& [draw, expected] : cases) {
        BasicImage image = blank(4, 5);
        draw(image);
        EXPECT_EQ(drawing_of(image), expected);
    }
}

TEST(Rearrange, TurnsShiftsAndSplits)
{
    const Values values = {{1, 2, 3}, {4, 5, 6}};
    const BasicImage image = image_of(values);
    // Turns go anticlockwise: the last column, 3 and 6, becomes the first row.
    const Values turned[] = {
        values, {{3, 6}, {2, 5}, {1, 4}}, {{6, 5, 4}, {3, 2, 1}}, {{4, 1}, {5, 2}, {6, 3}}, values};
    // Directions 0 to 3 move the content left, right, up and down, and 4 leaves it in place.
    // Vacated pixels become 255.
    const Values shifted[] = {{{2, 3, 255}, {5, 6, 255}},
                              {{255, 1, 2}, {255, 4, 5}},
                              {{4, 5, 6}, {255, 255, 255}},
                              {{255, 255, 255}, {1, 2, 3}},
                              values};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(values_of(*rotate_quarter_turns(image, i)), turned[i]);
        BasicImage moved = image;
        shift_image(moved, ShiftDirection{i}, 1);
        EXPECT_EQ(values_of(moved), shifted[i]);
        EXPECT_EQ(thrown_by([&] { shift_image(moved, ShiftDirection{5 + i}, 1); }),
                  "direction: wrong parameter.");
    }

    std::vector<SharedImage> parts;
    split_into_columns(image, parts, 2);
    EXPECT_EQ(values_of(*parts[0]), (Values{{1, 2}, {4, 5}}));
    EXPECT_EQ(values_of(*parts[1]), (Values{{3}, {6}}));
    // The vector is filled afresh, not appended to. Part sizes are rounded up, so two rows in
    // three parts give heights 1, 1 and 0, and a caller must expect empty parts.
    split_into_rows(image, parts, 3);
    EXPECT_EQ(values_of(*parts[1]), (Values{{4, 5, 6}}));
    EXPECT_EQ(parts[2]->height(), 0);
    EXPECT_THAT(thrown_by([&] { split_into_rows(image, parts, 0); }), HasSubstr("n must"));
}

TEST(Morphology, SeesWhiteOutsideTheImageAndKeepsThePaddingWhite)
{
    Random random(3);
    for (int round = 0; round < 40; ++round) {
        const int height = random.between(1, 9), width = random.between(1, round < 20 ? 40 : 150);
        const int density = random.between(5, 95);
        const BasicImage source =
            generated_image({height, width, bitonal}, [&](int, int) { return random.chance(density); });
        for (const bool dilating : {true, false}) {
            // Dilating needs one black pixel in the 3x3 square, eroding needs all nine. Neighbours
            // outside the bounds add nothing, so eroding removes black along the image's edges.
            const BasicImage expected = generated_image(format_of(source), [&](int x, int y) {
                int black = 0;
                for_each_position({x - 1, x + 2, y - 1, y + 2}, [&](int i, int j) {
                    black += source.bounds().contains(i, j) && source.get_pixel(i, j);
                });
                return dilating ? black > 0 : black == 9;
            });
            BasicImage image = source;
            dilating ? dilate_bitonal_3x3(image) : erode_bitonal_3x3(image);
            ASSERT_EQ(values_of(image), values_of(expected)) << round;
            // count_span covers the whole buffer, so the two counts agree only if the padding bits
            // are white.
            ASSERT_EQ(count_black_pixels(image), talmir::count_span(image.data(), 0, 8 * image.byte_size()));
        }
    }
}

TEST(Morphology, SeesWhiteOutsideTheImage)
{
    BasicImage image = blank(3, 4);
    image.fill_black();
    erode_bitonal_3x3(image);
    EXPECT_EQ(drawing_of(image), (Drawing{"....", ".##.", "...."}));
    image = drawn({"#.", ".."});
    // The image grows from 2 x 2 to 4 x 4, which moves the black pixel from (0, 0) to (1, 1), and
    // its black spreads to the eight neighbours.
    add_one_pixel_border(image);
    EXPECT_EQ(drawing_of(image), (Drawing{"###.", "###.", "###.", "...."}));
}

TEST(BlackRatio, BisectsTheThreshold)
{
    // Each grey value occurs once, so 0.5 of 256 pixels is the values 0 to 127, and 0.3 * 256 =
    // 76.8 gives 76. The extremes stop at 1 and 254.
    const BasicImage ramp = generated_image({1, 256, grey}, [](int x, int) { return x; });
    for (const auto& [target, threshold] : {std::pair{0.5, 127}, {0.3, 76}, {0.0, 1}, {1.0, 254}}) {
        EXPECT_EQ(threshold_for_black_ratio(ramp, target), threshold);
    }
}

TEST(BlackRatio, StepsThenBlursTowardsTheTarget)
{
    // A radius of 14 covers about 616 of 2500 pixels, a share near 0.246. The targets below
    // therefore call for both less and more black, while 0.25 is already within the tolerance of
    // 0.01 and must change nothing.
    const BasicImage disc =
        generated_image({50, 50, bitonal}, [](int x, int y) { return std::hypot(x - 24.3, y - 25.6) < 14; });
    for (const double target : {0.08, 0.2, 0.3, 0.6}) {
        BasicImage image = disc;
        EXPECT_TRUE(black_ratio_pass(image, target, 0.01, 2));
        EXPECT_NEAR(count_black_pixels(image) / 2500.0, target, 0.015);
    }
    BasicImage image = disc, white = blank(3, 3);
    EXPECT_TRUE(black_ratio_pass(image, 0.25, 0.01, 2) && images_equal(image, disc));
    EXPECT_TRUE(black_ratio_pass(image, 2, 0.01, 2));
    EXPECT_EQ(count_black_pixels(image), 2500);
    EXPECT_FALSE(black_ratio_pass(white, 0.5, 0.01, 2));
    for (const int sigma : {0, INT_MAX}) {
        // The image is still wholly black from the step above, so the count shows that a refused
        // sigma changes no pixel.
        EXPECT_EQ(thrown_by([&] { black_ratio_pass(image, 0.1, 0.01, sigma); }),
                  "black_ratio_pass: sigma is out of range");
        EXPECT_EQ(count_black_pixels(image), 2500);
    }
}

}  // namespace
}  // namespace common::test

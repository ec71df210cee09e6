/*
 * Checks the degradations by replaying their random draws or by comparing small pictures pixel by
 * pixel. The noise and roughening tests build the expected image with generators of their own, so
 * they pass only while the tested code keeps the same ranges, seeds, number of draws and order of
 * steps. The other tests use fixed shapes whose results can be worked out by hand.
 */
#include "common/text/glyphs/degradations.h"

#include "tests/common/text/support.h"

namespace common::test {
namespace {

// No value repeats within an image, so a displaced pixel can be recognised. Values must fit a
// byte: 9 by 13 pixels end at 2 * 116 = 232.
BasicImage numbered_pixels(int height, int width)
{
    BasicImage image(ImageFormat{height, width, ImageType::grey});
    generate_pixels(image, [&](int x, int y) { return 2 * (y * width + x); });
    return image;
}

TEST(Degradations, NoiseFollowsItsSeeds)
{
    BasicImage moved = numbered_pixels(9, 13), changed = moved;
    Values expected_moved = values_of(moved), expected_changed = expected_moved;
    RandomRange columns(0, 12, 0), rows(0, 8, 1), shifts(-3, 3, 0), changes(-90, 90, 2);
    // The count is pixels times density, cut to a whole number: 9 * 13 * 1.5 = 175.5 gives 175.
    for (int i = 0; i < 175; ++i) {
        // One generator serves both shifts, so x has to draw before y.
        const int x = columns.draw(), y = rows.draw(), to_x = x + shifts.draw(), to_y = y + shifts.draw();
        // Row 0 and column 0 are never written. The source is read from the image as changed so
        // far, so a value can travel more than once.
        if (to_x > 0 && to_x < 13 && to_y > 0 && to_y < 9) expected_moved[to_y][to_x] = expected_moved[y][x];
        expected_changed[y][x] = std::clamp(expected_changed[y][x] + changes.draw(), 0, 255);
    }
    add_pixel_noise(moved, 3, 1.5);
    add_grey_noise(changed, 1.5, 90.9);
    EXPECT_EQ(values_of(moved), expected_moved);
    EXPECT_EQ(values_of(changed), expected_changed);
}

TEST(Degradations, ImagesThatAreTooSmallStay)
{
    BasicImage empty(ImageFormat{5, 0, ImageType::grey}), narrow = numbered_pixels(50, 2);
    add_pixel_noise(empty, 3, 1);
    add_grey_noise(narrow, 1, 50);
    roughen_edges(narrow, 1);
    EXPECT_EQ(values_of(narrow), values_of(numbered_pixels(50, 2)));
    EXPECT_EQ(adjust_ink_ratio(empty, 2, 1)->height(), 5);
}

TEST(Degradations, TheInkRatioMovesByItsFactor)
{
    BasicImage disc(ImageFormat{100, 100, ImageType::bitonal});
    // The disc holds about 637 * pi = 2001 black pixels, so 6000 below is three times its ink and
    // 1000 is half.
    generate_pixels(disc, [](int x, int y) { return (x - 50) * (x - 50) + (y - 50) * (y - 50) < 637; });
    EXPECT_EQ(drawing_of(*adjust_ink_ratio(disc, 1, 1)), drawing_of(disc));
    EXPECT_NEAR(count_black_pixels(*adjust_ink_ratio(disc, 2, 3)), 6000, 100);
    EXPECT_NEAR(count_black_pixels(*adjust_ink_ratio(disc, 0.5, 3)), 1000, 100);
}

TEST(Degradations, LightingBlendsAlongTheDistanceFromTheCorner)
{
    BasicImage image = grey_image(Values(3, std::vector(4, 100)));
    // The second setting rules at the corner, where -20 is clipped to 0, and the first gains
    // weight with distance / 5, the diagonal of 4 by 3. At (1, 1) this gives -20 + 530 * 1.414 / 5
    // = 129.9, stored as 129.
    apply_radial_gain(image, {.gain = 5, .offset = 10}, {.gain = 0, .offset = -20});
    EXPECT_EQ(values_of(image), (Values{{0, 86, 192, 255}, {86, 129, 217, 255}, {192, 217, 255, 255}}));
}

TEST(Degradations, GapsAreBridgedAndCutBesideBlackPixels)
{
    // Only the side that faces right is open, and its search meets the pixel at (3, 4) after one step.
    const Drawing before = {"......", ".##...", "###...", ".##...", "...#..", "......"};
    // A range from 2 to 2 fixes the length, so one call sets two pixels and the other clears two.
    RandomRange two(2, 2, 0);
    BasicImage bridged = bitonal_image(before), cut = bridged;
    bridge_edge_gap(bridged, 0, 0, two);
    EXPECT_EQ(drawing_of(bridged), before);
    bridge_edge_gap(bridged, 2, 2, two);
    EXPECT_EQ(drawing_of(bridged), (Drawing{"......", ".##.#.", "###.#.", ".##...", "...#..", "......"}));
    cut_edge_gap(cut, 2, 2, two);
    EXPECT_EQ(drawing_of(cut), (Drawing{"......", ".##...", "##....", ".#....", "...#..", "......"}));
}

TEST(Degradations, RougheningBridgesFirstAndThenCutsAQuarterAsOften)
{
    BasicImage image(ImageFormat{20, 31, ImageType::bitonal});
    generate_pixels(image, [](int x, int y) { return (x / 4 + y / 3) % 2; });
    BasicImage expected = image;
    RandomRange columns(1, 29, 0), rows(1, 18, 0), lengths(1, 4, 0);
    // 20 * 31 * 0.5 = 310 bridges are followed by 310 / 4 = 77 cuts, which go on with the same
    // generators.
    for (int i = 0; i < 310 + 77; ++i) {
        (i < 310 ? bridge_edge_gap : cut_edge_gap)(expected, columns.draw(), rows.draw(), lengths);
    }
    roughen_edges(image, 0.5);
    EXPECT_EQ(drawing_of(image), drawing_of(expected));
}

TEST(Degradations, NotchesBumpsAndPinholesGoButSpecksStay)
{
    const BasicImage jagged = bitonal_image({"............", "..#.......#.", ".####.##....", ".#######..#.",
                                             ".##.#####.#.", ".#######..#.", "............"});
    const BasicImage smooth = bitonal_image({"............", "..........#.", ".#######....", ".#######....",
                                             ".#######..#.", ".#######....", "............"});
    Values expected = values_of(smooth);
    // The result is grey, with black as 0 and white as 255, while a bitonal image stores black as
    // 1.
    for (auto& row : expected) {
        std::ranges::transform(row, row.begin(), [](int black) { return black ? 0 : 255; });
    }
    EXPECT_EQ(values_of(*smooth_jaggies(jagged)), expected);

    // A notch stays when its corners are not black, and a grey pixel whatever surrounds it.
    for (const Values& rows :
         {Values{{9, 0, 9}, {0, 255, 0}, {0, 9, 0}}, Values{{0, 0, 0}, {0, 254, 0}, {0, 0, 0}}}) {
        EXPECT_EQ(values_of(*smooth_jaggies(grey_image(rows))), rows);
    }
}

}  // namespace
}  // namespace common::test

#include "engine/cleanup/despeckle/despeckle.h"

#include <gmock/gmock.h>

#include "tests/engine/cleanup/models.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/page_generator.h"

namespace talmir::test {
namespace {

TEST(Despeckle, ErasesSmallComponentsUnlessTheyAreNearALargeOne)
{
    Random random(1);
    for (int round = 0; round < 80; ++round) {
        const BitPlane page = random_page(random, round);
        const int max_pixels = random.between(0, 12), distance = round % 4;
        const BitPlane large = without_speckles(page, max_pixels);
        const BitPlane near = distance ? grown(large, distance + 1) : copy(large);
        const BitPlane expected = without_blobs(page, [&](const Blob& blob) {
            return std::ranges::none_of(blob.pixels, [&](Pixel p) { return black_at(near, p.x, p.y); });
        });
        ASSERT_EQ(distance ? despeckl_c_mem(PAGE_ARGUMENTS(page), max_pixels, distance)
                           : despeckl_mem(PAGE_ARGUMENTS(page), max_pixels),
                  0);
        ASSERT_TRUE(same_bytes(page, expected)) << "round " << round;
    }
}

using Question = std::array<uint32_t, 3>;

/// Erases single pixels and what is higher than 3, and answers 2 otherwise.
int32_t noting_filter(void* context, uint32_t height, uint32_t width, uint32_t pixels)
{
    static_cast<std::vector<Question>*>(context)->push_back({height, width, pixels});
    return pixels == 1 || height > 3 ? 1 : 2;
}

TEST(Despeckle, TheFilterIsAskedInClosingOrderAndOnlyOneErases)
{
    const BitPlane page = bitmap_from({
        "#..##..#",
        "#....#..",
        "#.#.....",
        "#.......",
    });
    std::vector<Question> asked;
    ASSERT_EQ(despeckl_cb_mem(PAGE_ARGUMENTS(page), noting_filter, &asked), 0);
    EXPECT_EQ(asked, (std::vector<Question>{{1, 1, 1}, {2, 3, 3}, {1, 1, 1}, {4, 1, 4}}));
    EXPECT_EQ(drawing_of(page), (Drawing{"...##...", ".....#..", "........", "........"}));
}

TEST(Despeckle, ASurvivorStaysWhenTheFilterRejectsItsGrownForm)
{
    const BitPlane page = bitmap_from({"......", ".#...#", ".#....", "......"});
    std::vector<Question> asked;
    ASSERT_EQ(despeckl_ccb_mem(PAGE_ARGUMENTS(page), noting_filter, &asked, 1), 0);
    EXPECT_EQ(asked, (std::vector<Question>{{1, 1, 1}, {2, 1, 2}, {1, 1, 1}, {4, 3, 12}}));
    EXPECT_EQ(drawing_of(page), (Drawing{"......", ".#....", ".#....", "......"}));
}

TEST(Despeckle, TheMarkerRuleErasesWhatCoversAMark)
{
    const BitPlane page = bitmap_from({"##..#.##", ".#..#..."});
    EXPECT_EQ(remove_marked_components(nullptr, Colour::black, inverted(page), page), 0);
    EXPECT_EQ(remove_marked_components(nullptr, Colour::black, bitmap_from({"...#.#.#", ".#......"}), page),
              1);
    EXPECT_EQ(drawing_of(page), (Drawing{"....#...", "....#..."}));
}

TEST(Despeckle, WhiteSpecklesAreFilled)
{
    const BitPlane page = bitmap_from({"#####..", "#.###..", "#####.."});
    ASSERT_EQ(despeckle_components(nullptr, 5, Colour::white, page), 0);
    EXPECT_EQ(drawing_of(page), Drawing(3, "#####.."));
}

TEST(Despeckle, ATallTextPageNeedsLittleMemory)
{
    const BitPlane strip = draw_bitonal_page({.height = 400, .width = 1200});
    const BitPlane page(30 * strip.height, strip.width);
    for (int y = 0; y < page.height; y += strip.height) copy_rows(strip, page.rows(y, y + strip.height));
    EXPECT_LT(peak_heap_of([&] { despeckl_mem(PAGE_ARGUMENTS(page), 8); }), 200'000);
}

TEST(ShapeFilter, JudgesComponentsWithTheirOnePixelGapsClosed)
{
    Random random(2);
    for (int round = 0; round < 60; ++round) {
        const BitPlane page = random_page(random, round);
        const int max_height = round % 3 ? random.between(0, 20) : random.between(32768, 65540);
        const int min_density = random.between(-1, 3);
        const BitPlane closed = redrawn(page, [&](int x, int y) {
            return black_at(page, x, y) || (black_at(page, x - 1, y) && black_at(page, x + 1, y));
        });
        const BitPlane expected = both(
            page, without_blobs(closed, [&](const Blob& blob) {
                return blob.box.height() > max_height ||
                       std::ssize(blob.pixels) < min_density * std::max(blob.box.width(), blob.box.height());
            }));
        ASSERT_EQ(pre_tva(PAGE_ARGUMENTS(page), max_height, min_density), 0);
        ASSERT_TRUE(same_bytes(page, expected)) << "round " << round;
    }
}

}  // namespace
}  // namespace talmir::test

/*
 * Checks the calls that erase small components against a flood-fill model and against small
 * drawings. In the random tests the expected page is built first, because the calls then change
 * the page in place. A recording filter shows which components a callback is asked about, in what
 * order, and which answer erases. The remaining tests bound the heap use and look at what is left
 * of a page when an allocation is refused.
 */
#include "engine/cleanup/despeckle/despeckle.h"

#include <gmock/gmock.h>

#include <functional>

#include "tests/engine/cleanup/models.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/page_generator.h"
#include "tests/support/refusals.h"

namespace talmir::test {
namespace {

TEST(Despeckle, ErasesSmallComponentsUnlessTheyAreNearALargeOne)
{
    Random random(1);
    for (int round = 0; round < 80; ++round) {
        const BitPlane page = random_page(random, round);
        // Distance 0 stands for the plain `despeckl_mem`. Since `random_page` also goes by the
        // round, odd distances meet shapes and even ones meet noise.
        const int max_pixels = random.between(0, 12), distance = round % 4;
        const BitPlane large = without_speckles(page, max_pixels);
        // Growing by `distance + 1` spares a speckle with at most `distance` white pixels between
        // it and a large component. With distance 1, a speckle at x = 5 is saved by a large
        // component that ends at x = 3, but not by one that ends at x = 2.
        const BitPlane near = distance ? grown(large, distance + 1) : copy(large);
        const BitPlane expected = without_blobs(page, [&](const Blob& blob) {
            // One pixel inside the grown area saves the whole speckle. Large components lie inside
            // it themselves and so stay.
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
    // Both answers are nonzero, so a caller that erased on anything but 0 would be caught.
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
    // A component is asked about once a row adds nothing to it: first the single pixel at the top
    // right, then the diagonal group of three, then the single pixel in the third row. The left
    // column comes last although it starts first, because it reaches the bottom row.
    EXPECT_EQ(asked, (std::vector<Question>{{1, 1, 1}, {2, 3, 3}, {1, 1, 1}, {4, 1, 4}}));
    EXPECT_EQ(drawing_of(page), (Drawing{"...##...", ".....#..", "........", "........"}));
}

TEST(Despeckle, ASurvivorStaysWhenTheFilterRejectsItsGrownForm)
{
    const BitPlane page = bitmap_from({"......", ".#...#", ".#....", "......"});
    std::vector<Question> asked;
    ASSERT_EQ(despeckl_ccb_mem(PAGE_ARGUMENTS(page), noting_filter, &asked, 1), 0);
    // The first two questions are about the page as it came. The other two come from a second
    // look, where the survivor has grown by one pixel on each side to 4 by 3, and the single pixel
    // is asked about again. The filter rejects the grown form for its height of 4, yet the stroke
    // must stay.
    EXPECT_EQ(asked, (std::vector<Question>{{1, 1, 1}, {2, 1, 2}, {1, 1, 1}, {4, 3, 12}}));
    EXPECT_EQ(drawing_of(page), (Drawing{"......", ".#....", ".#....", "......"}));
}

TEST(Despeckle, TheMarkerRuleErasesWhatCoversAMark)
{
    const BitPlane page = bitmap_from({"##..#.##", ".#..#..."});
    // Marks on white pixels alone hit nothing, so the page is still whole for the next call.
    EXPECT_EQ(remove_marked_components(nullptr, Colour::black, inverted(page), page), 0);
    // The marks at x = 3 and x = 5 lie beside the middle stroke without covering it, so it stays.
    // The result is 1 although two components go, so it is no count.
    EXPECT_EQ(remove_marked_components(nullptr, Colour::black, bitmap_from({"...#.#.#", ".#......"}), page),
              1);
    EXPECT_EQ(drawing_of(page), (Drawing{"....#...", "....#..."}));
}

TEST(Despeckle, WhiteSpecklesAreFilled)
{
    const BitPlane page = bitmap_from({"#####..", "#.###..", "#####.."});
    // The hole has one white pixel and is filled. The white strip on the right has 2 * 3 = 6, one
    // more than the limit of 5, and stays.
    ASSERT_EQ(despeckle_components(nullptr, 5, Colour::white, page), 0);
    EXPECT_EQ(drawing_of(page), Drawing(3, "#####.."));
}

TEST(Despeckle, ATallTextPageNeedsLittleMemory)
{
    const BitPlane strip = draw_bitonal_page({.height = 400, .width = 1200});
    const BitPlane page(30 * strip.height, strip.width);
    for (int y = 0; y < page.height; y += strip.height) copy_rows(strip, page.rows(y, y + strip.height));
    // 12000 rows of 150 bytes are 1.8 million bytes, so the limit leaves no room for a copy of the
    // page.
    EXPECT_LT(peak_heap_of([&] { despeckl_mem(PAGE_ARGUMENTS(page), 8); }), 200'000);
}

/// Whether `page` is `original` without some of the components that `erasable` selects, each one whole.
testing::AssertionResult lacks_only_whole(ConstBitmap page, ConstBitmap original,
                                          const std::function<bool(const Blob&)>& erasable)
{
    // If the pixels common to both are the page itself, it has no black pixel that the original
    // lacks.
    if (!same_bytes(both(page, original), page)) return testing::AssertionFailure() << "pixels were added";
    for (const Blob& blob : blobs_of(original)) {
        const auto kept =
            std::ranges::count_if(blob.pixels, [&](Pixel p) { return black_at(page, p.x, p.y); });
        // A component passes untouched, or fully gone if it was erasable. Anything between means
        // that the call stopped halfway through erasing it.
        if (kept == std::ssize(blob.pixels) || (kept == 0 && erasable(blob))) continue;
        return testing::AssertionFailure()
               << "the component at " << blob.pixels[0].x << ", " << blob.pixels[0].y << " lost "
               << std::ssize(blob.pixels) - kept << " of its " << blob.pixels.size() << " pixels";
    }
    return testing::AssertionSuccess();
}

TEST(Despeckle, WithoutMemoryTheStreamingOnesLoseOnlyWholeSpeckles)
{
    // The labeller's lists grow where the page gets crowded, after it has erased the speckles above.
    Random random(3);
    const BitPlane sparse = random_bitmap(random, 80, 90, 2), crowded = random_bitmap(random, 80, 90, 35);
    const BitPlane original =
        redrawn(sparse, [&](int x, int y) { return black_at(y < 30 ? sparse : crowded, x, y); });
    // This fits both calls below: a limit of 3 pixels, and `erase_tiny`, which takes fewer than 4.
    const auto is_small = [](const Blob& blob) { return blob.pixels.size() < 4; };
    const std::function<int(Bitmap)> calls[] = {
        [](Bitmap p) { return despeckl_mem(PAGE_ARGUMENTS(p), 3); },
        [](Bitmap p) { return despeckl_cb_mem(PAGE_ARGUMENTS(p), erase_tiny, nullptr); },
    };
    for (const auto& call : calls) {
        const BitPlane done = copy(original);
        ASSERT_EQ(call(done), 0);
        ASSERT_TRUE(same_bytes(done, without_blobs(original, is_small)));
        for_each_refusal([&](Refusal& refusal) {
            const BitPlane page = copy(original);
            const int status = refusal.during([&] { return call(page); });
            EXPECT_EQ(status, refusal.happened() ? -1 : 0);
            // After a failure the page may have lost some speckles already, unlike with the calls
            // that promise all or nothing.
            EXPECT_TRUE(lacks_only_whole(page, original, is_small));
        });
    }
}

TEST(ShapeFilter, JudgesComponentsWithTheirOnePixelGapsClosed)
{
    Random random(2);
    for (int round = 0; round < 60; ++round) {
        const BitPlane page = random_page(random, round);
        // Every third round takes a limit beyond signed 16 bits. Cut to 16 bits, 65540 would
        // become 4 and erase shapes that have to stay, since these pages have at most 40 rows.
        const int max_height = round % 3 ? random.between(0, 20) : random.between(32768, 65540);
        const int min_density = random.between(-1, 3);
        // Neighbours are read from `page`, not from the result, so a gap of two white pixels stays
        // open.
        const BitPlane closed = redrawn(page, [&](int x, int y) {
            return black_at(page, x, y) || (black_at(page, x - 1, y) && black_at(page, x + 1, y));
        });
        // The closed gaps count when a component is judged, but the intersection with `page` keeps
        // them out of the result.
        const BitPlane expected = both(
            page, without_blobs(closed, [&](const Blob& blob) {
                // With a density of 2, a closed run of 10 by 1 pixels is erased, as 10 is less
                // than 2 * 10. Densities of 0 and -1 switch this half of the rule off.
                return blob.box.height() > max_height ||
                       std::ssize(blob.pixels) < min_density * std::max(blob.box.width(), blob.box.height());
            }));
        ASSERT_EQ(pre_tva(PAGE_ARGUMENTS(page), max_height, min_density), 0);
        ASSERT_TRUE(same_bytes(page, expected)) << "round " << round;
    }
}

}  // namespace
}  // namespace talmir::test

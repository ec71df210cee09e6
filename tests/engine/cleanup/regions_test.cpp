/*
 * Checks the regions of connected pixels that the `mcrop_` functions find, count and cut out,
 * mostly on small drawings with known answers. `regions_of` ties the handle to an owner that
 * releases it, and `listing` reads it out; a region's place in that list is the number the cutting
 * calls take. Hole filling is compared with a plain model, `bridged`, on random pages, and object
 * detection with fixed boxes.
 */
#include "engine/cleanup/regions/regions.h"

#include <gmock/gmock.h>

#include "engine/cleanup/regions/object_detection.h"
#include "talmir.h"
#include "tests/engine/cleanup/models.h"

namespace talmir::test {
namespace {

using Handle = std::unique_ptr<mcrop_handle, decltype(&mcrop_upset)>;

Handle regions_of(ConstBitmap page, int colour = 0)
{
    return {mcrop_set(colour, PAGE_ARGUMENTS(page)), mcrop_upset};
}

/// Each region's box and pixel count.
std::vector<std::pair<Rect, int>> listing(const Handle& handle)
{
    std::vector<std::pair<Rect, int>> list;
    uint32_t x0, x1, y0, y1, pixels;
    // Reads until a number is refused, so a gap in the numbering would end the list early and show
    // up against `mcrop_nbr`.
    while (mcrop_rect(handle.get(), list.size(), &x0, &x1, &y0, &y1, &pixels) == 0) {
        list.emplace_back(Rect{int(x0), int(x1), int(y0), int(y1)}, pixels);
    }
    EXPECT_EQ(std::ssize(list), mcrop_nbr(handle.get()));
    return list;
}

const Drawing hook_and_dots = {
    "..........",
    ".......#.#",
    "..#....#..",
    ".......###",
};

TEST(Regions, AreNumberedFromTheTop)
{
    const BitPlane page = bitmap_from(hook_and_dots);
    // The order follows where the regions end, at y 2, 3 and 4. The hook starts in the same row as
    // the first dot and still comes last.
    const std::vector<std::pair<Rect, int>> expected{
        {{9, 10, 1, 2}, 1}, {{2, 3, 2, 3}, 1}, {{7, 10, 1, 4}, 5}};
    EXPECT_EQ(listing(regions_of(page)), expected);
    EXPECT_EQ(listing(regions_of(inverted(page), 256)), expected);
}

TEST(Regions, TheSurvivorsOfACrowdedPageAreNumberedDensely)
{
    const BitPlane page = BitPlane::filled(134, 1024, 0);
    // Alternate bits in 65 rows make 65 * 512 = 33280 single dots. None of them is expected back,
    // only the shapes of 2 and 3 pixels.
    for (int y = 2; y < 132; y += 2) fill_rows(page.rows(y, y + 1), 0xAA);
    paint_rect(page, {0, 2, 0, 1});
    paint_rect(page, {5, 8, 133, 134});
    EXPECT_EQ(listing(regions_of(page)),
              (std::vector<std::pair<Rect, int>>{{{0, 2, 0, 1}, 2}, {{5, 8, 133, 134}, 3}}));
}

TEST(Regions, ABitmapCutHoldsOnlyTheSourceBitsUnderTheRegion)
{
    const BitPlane page = bitmap_from(hook_and_dots);
    const Handle handle = regions_of(page);
    // The handle already exists, so this gap can only reach the cut from the source passed to it.
    // The dot at (9, 1) lies in the hook's box without being part of it and must stay white.
    set_pixel(page, 8, 3, false);
    const BitPlane cut = BitPlane::filled(4, 4, 0xFF);
    const auto cut_out = [&](Rect src, Rect dst) {
        return mcrop_bmp(handle.get(), 2, page.data, src.y1, page.stride, src.x1, cut.data, dst.y1, dst.x1,
                         cut.stride);
    };
    EXPECT_EQ(cut_out({0, 9, 0, 4}, cut.bounds()), -1);
    EXPECT_EQ(cut_out({0, 10, 0, 3}, cut.bounds()), -1);
    EXPECT_EQ(cut_out(page.bounds(), {0, 2, 0, 3}), -1);
    EXPECT_EQ(cut_out(page.bounds(), {0, 3, 0, 2}), -1);
    EXPECT_TRUE(same_bytes(cut, BitPlane::filled(4, 4, 0xFF)));
    EXPECT_EQ(cut_out(page.bounds(), {0, 3, 0, 4}), 0);
    EXPECT_TRUE(same_bytes(cut, bitmap_from({"#...", "#...", "#.#.", "...."})));
}

TEST(Regions, AnImageCutLeavesTheRestOfTheDestination)
{
    const Handle handle = regions_of(bitmap_from({"....", "..#.", "...#"}));
    const std::string src = "aabbccdd.eeffgGhh.iijjkklL.";
    std::string dst = "----------";
    const auto cut_out = [&](uint32_t pixel_size, uint32_t src_stride, uint32_t dst_stride) {
        return mcrop_img(handle.get(), pixel_size, 0, reinterpret_cast<const uint8_t*>(src.data()), 3, 4,
                         src_stride, reinterpret_cast<uint8_t*>(dst.data()), 2, 2, dst_stride);
    };
    // A source row needs 4 * 2 = 8 bytes and a destination row 2 * 2 = 4, so strides of 7 and 3
    // are too short. With the huge pixel size a source row is 4 * 0x40000000 bytes, which wraps to
    // 0 in 32 bits.
    EXPECT_EQ(cut_out(2, 7, 5), -1);
    EXPECT_EQ(cut_out(2, 9, 3), -1);
    EXPECT_EQ(cut_out(0x40000000, 9, 5), -1);
    EXPECT_EQ(cut_out(2, 9, 5), 0);
    EXPECT_EQ(dst, "gG-----lL-");
}

TEST(Regions, SelectPixelsWhereTheyAre)
{
    const BitPlane page = bitmap_from(hook_and_dots), masked = bitmap_from(Drawing(4, "#........."));
    const Regions regions(Colour::black, page);
    mcrop_mask_in_place(regions.at(2), page, masked);
    EXPECT_EQ(drawing_of(masked), (Drawing{"#.........", "#......#..", "#......#..", "#......###"}));

    const GreyPlane grey = GreyPlane::filled(4, 10, 3), copied = GreyPlane::filled(4, 10, 0);
    grey.row(3)[8] = 0;
    mcrop_copy_in_place(regions.at(2), {grey, 1}, {copied, 1});
    EXPECT_EQ(std::count(copied.data, copied.data + 40, 3), 4);
    // The hook has five pixels, but the one with grey 0 is not counted, which leaves 4 * 3 = 12
    // and 4 * 9 = 36.
    const GreyStats stats = mcrop_grey_stats(regions.at(2), copied);
    EXPECT_EQ(std::tuple(stats.count, stats.sum, stats.sum_of_squares), std::tuple(4u, 12u, 36u));
}

// Fills a gap between two black pixels of a row if the row visited before is black along the whole
// gap. That row is read from the result, so a filling carries on from row to row, downwards for a
// positive `step` and upwards otherwise.
BitPlane bridged(ConstBitmap page, int step)
{
    BitPlane filled = BitPlane::copy_of(page);
    for (int n = 1; n < page.height; ++n) {
        const int y = step > 0 ? n : page.height - 1 - n;
        for (int start = 1; start < page.width; ++start) {
            if (!black_at(page, start - 1, y)) continue;
            int end = start;
            while (!black_at(page, end, y) && black_at(filled, end, y - step)) ++end;
            if (black_at(page, end, y)) paint_rect(filled, {start, end, y, y + 1});
        }
    }
    return filled;
}

TEST(HoleFilling, FillsWhatIsBridgedFromAboveAndFromBelow)
{
    Random random(1);
    for (int round = 0; round < 150; ++round) {
        const BitPlane page = random_page(random, round);
        const int colour = round % 3;
        const BitPlane shapes = colour ? inverted(page) : copy(page);
        // Only pixels bridged from both directions count. A cup that is open at the bottom is
        // filled by the downward pass but not by the upward one, so it stays open.
        const BitPlane filled = both(bridged(shapes, 1), bridged(shapes, -1));
        ASSERT_EQ(mcrop_fill(colour, PAGE_ARGUMENTS(page)), 0);
        ASSERT_TRUE(same_bytes(page, colour ? inverted(filled) : copy(filled))) << "round " << round;
    }
}

TEST(ObjectDetection, MergesWhatFitsAndReadsLineByLine)
{
    const GreyPlane mask = GreyPlane::filled(397, 100, 0);
    EXPECT_EQ(detect_objects_in_mask({10, 30}, mask), nullptr);

    // The middle one of the first three could join either neighbour, and takes the closer.
    for (const Rect r :
         {Rect{50, 58, 0, 33}, {66, 74, 8, 40}, {79, 87, 8, 40}, {5, 12, 16, 50}, {0, 4, 390, 397}}) {
        fill_rows(mask.part(r), 1);
    }
    const ObjectList objects = detect_objects_in_mask({10, 30}, mask);
    std::vector<Rect> boxes;
    for (Rect box; record_list_box(objects.get(), boxes.size(), box) == 0;) boxes.push_back(box);
    // Rows come back divided by 8 and rounded outwards, so 16 to 50 becomes 2 to 7. The joined
    // pair was 5 columns apart, the other gap is 8.
    EXPECT_THAT(boxes, testing::ElementsAre(Rect{5, 12, 2, 7}, Rect{50, 58, 0, 5}, Rect{66, 87, 1, 5},
                                            Rect{0, 4, 48, 50}));
}

}  // namespace
}  // namespace talmir::test

/*
 * Checks the bitmap deskew against a slow mapping that moves one connected component or pixel at a
 * time. Slopes are in 512ths; room_for asks the library for the size of the result and fills it
 * with a pattern, so bytes left unwritten are noticed. Further tests cover slope zero, progress
 * calls, empty pages, refused arguments and refused memory.
 */
#include "engine/core/raster/bitmap_ops.h"
#include "talmir.h"
#include "tests/engine/geometry/deskew/progress_log.h"
#include "tests/support/pictures.h"
#include "tests/support/refusals.h"

namespace talmir::test {
namespace {

int deskew(int slope, ConstBitmap src, Bitmap dst, skrot_progress_callback progress = nullptr,
           decltype(skrotbmp_mem)* call = skrotbmp_mem)
{
    return call(slope, 512, src.data, src.height, src.width, src.stride, dst.data, dst.height, dst.width,
                dst.stride, progress);
}

BitPlane room_for(int slope, ConstBitmap src, int spare = 0)
{
    int32_t height = 0, width = 0;
    EXPECT_EQ(skrotbmp_dim(slope, 0, src.height, src.width, &height, &width), 0);
    // `spare` enlarges the height, the width and the stride alike, so the extra rows and bytes
    // must be cleared by the call under test.
    BitPlane dst(height + spare, width + spare, word_stride(width + spare) + spare);
    dst.fill(0xA5);
    return dst;
}

struct Pixel {
    int x, y;
};

/// Removes the component at `seed` from `page`, and returns its pixels.
std::vector<Pixel> take_component(Bitmap page, Pixel seed)
{
    std::vector<Pixel> pixels{seed};
    set_pixel(page, seed.x, seed.y, false);
    // The vector serves as the queue as well. Growing it can move its elements, so the loop uses
    // an index, and a pixel is whitened when it is queued so that it enters only once.
    for (size_t i = 0; i < pixels.size(); ++i) {
        for (int n = 0; n < 9; ++n) {
            const Pixel next{pixels[i].x - 1 + n % 3, pixels[i].y - 1 + n / 3};
            if (!black_at(page, next.x, next.y)) continue;
            set_pixel(page, next.x, next.y, false);
            pixels.push_back(next);
        }
    }
    return pixels;
}

// The page is taken by value because the search for components empties it.
void naive_deskew(int a, BitPlane page, Bitmap dst)
{
    const int sideways = std::abs(page.height * a / 512);
    const int left = a > 0 ? sideways : 0;
    // The width after the sideways shift is rounded up to blocks of 32 columns. With slope -32,
    // height 64 and width 100, the shift is 4, the 135 / 32 gives 4 blocks, and the top margin is
    // 8.
    const int top = a < 0 ? std::abs((page.width + sideways + 31) / 32 * a * 32 / 512) : 0;
    const bool by_runs = std::abs(a) <= 32;
    for (int n = 0; n < page.height * page.width; ++n) {
        const Pixel seed{n % page.width, n / page.width};
        if (!black_at(page, seed.x, seed.y)) continue;
        const std::vector<Pixel> pixels = take_component(page, seed);
        Rect box{seed.x, seed.x, seed.y, seed.y};
        for (const Pixel p : pixels) box = united(box, {p.x, p.x + 1, p.y, p.y + 1});
        // Up to slope 32, a component moves in one piece if its box is small enough. At slope 32 a
        // side of 15 pixels gives 480 and passes, while 16 gives 512 and doesn't.
        const bool whole = by_runs && box.height() * std::abs(a) < 512 && box.width() * std::abs(a) < 512;
        for (const Pixel p : pixels) {
            // A whole component takes its shift from its middle row; other pixels use their own
            // row.
            const int dx = left - (whole ? (box.y0 + box.y1) / 2 : p.y) * a / 512;
            // The vertical shift depends on the column after the sideways move. Single pixels
            // share it in groups of eight: column 21 becomes 16, or 19 on the gentle path.
            const int column = whole ? (box.x0 + box.x1) / 2 + dx : (p.x + dx) / 8 * 8 + (by_runs ? 3 : 0);
            set_pixel(dst, p.x + dx, top + p.y + column * a / 512, true);
        }
    }
}

TEST(BitmapDeskew, BothPathsAndBothInksFollowTheNaiveMapping)
{
    Random random(1);
    // The values are the ends of the tested range and the two slopes on either side of the change
    // of path. Each gets four rounds, which cover both signs and both kinds of page.
    const int edge_slopes[] = {1, 32, 33, 96};
    for (int round = 0; round < 160; ++round) {
        const int steepness = round < 16 ? edge_slopes[round / 4] : random.between(1, round % 3 ? 32 : 96);
        const int slope = round % 2 ? steepness : -steepness;
        const int height = random.between(1, 120), width = random.between(1, 200);
        const int stride = word_stride(width) + random.between(0, 3);
        BitPlane src = round % 4 < 2 ? random_shapes(random, height, width, stride)
                                     : random_bitmap(random, height, width, random.between(20, 45), stride);
        const int spare = random.chance(50) ? 0 : random.between(1, 9);
        BitPlane expected = room_for(slope, src, spare);
        expected.fill(0);
        naive_deskew(slope, copy(src), expected);

        for (const auto call : {skrotbmp_mem, skrotbmp_b_mem}) {
            const BitPlane dst = room_for(slope, src, spare);
            ASSERT_EQ(deskew(slope, src, dst, nullptr, call), 0);
            ASSERT_TRUE(same_pixels(with_padding(dst), with_padding(expected))) << "slope " << slope;
            // The second function expects the opposite ink but must give the same result.
            // Inverting after each call hands it the inverted page.
            bitmap_invert(src);
        }
    }
}

TEST(BitmapDeskew, SlopeZeroCopiesBytes)
{
    const uint8_t src[] = {1, 2, 3, 4};
    using Bytes = std::vector<uint8_t>;
    Bytes dst(8, 9);
    EXPECT_EQ(skrotbmp_mem(0, 0, src, 1, 9, 4, dst.data(), 1, 9, 4, nullptr), 0);
    EXPECT_EQ(dst, (Bytes{1, 2, 3, 4, 9, 9, 9, 9}));
    // This slope is too small to move anything, yet it isn't treated as a plain copy: the two
    // bytes after the nine pixels are cleared.
    EXPECT_EQ(skrotbmp_mem(1, 1000, src, 1, 9, 4, dst.data(), 1, 9, 4, nullptr), 0);
    EXPECT_EQ(dst, (Bytes{1, 2, 0, 0, 9, 9, 9, 9}));
    EXPECT_EQ(skrotbmp_b_mem(0, 512, src, 1, 9, 4, dst.data(), 2, 9, 4, nullptr), 0);
    EXPECT_EQ(dst, (Bytes{254, 253, 0, 0, 0, 0, 0, 0}));
}

TEST(BitmapDeskew, ProgressCountsRowsAndThenColumnsOfBytes)
{
    const BitPlane src = BitPlane::filled(257, 2100, 0);
    const auto calls = [&](int slope) {
        return progress_of([&](auto callback) { deskew(slope, src, room_for(slope, src), callback); });
    };
    EXPECT_EQ(calls(0), (ProgressCalls{{0, 1}, {1, 1}}));
    EXPECT_EQ(calls(32), (ProgressCalls{{0, 2}, {1, 2}, {2, 2}}));
    // The steep slope makes two passes of two steps each. The value 2 appears twice, as the end of
    // the first pass and the start of the second.
    EXPECT_EQ(calls(-33), (ProgressCalls{{0, 4}, {1, 4}, {2, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

TEST(BitmapDeskew, APageWithoutPixelsClearsTheDestination)
{
    // Null data is allowed when there are no rows or no columns. The destination must still lose
    // its fill pattern, padding included.
    for (const ConstBitmap src : {ConstBitmap{nullptr, 0, 40, 8}, ConstBitmap{nullptr, 40, 0, 0}}) {
        for (const int slope : {0, -12, 96}) {
            const BitPlane dst = room_for(slope, src, 3);
            EXPECT_EQ(deskew(slope, src, dst, nullptr, skrotbmp_b_mem), 0);
            EXPECT_EQ(count_black_bits(dst), 0);
        }
    }
}

TEST(BitmapDeskew, RefusalsLeaveTheDestinationAlone)
{
    struct Case {
        int angle, denominator, height, width, stride, dst_height, dst_width, dst_stride, status;
    };
    // A bad size gives -2 even when the slope is too steep as well, as 97 with stride 151 shows. A
    // stride of 127 is refused although 1000 pixels need only 125 bytes. For 1 << 23 over 1,
    // multiplying by 512 gives 2^32, which would wrap to slope zero in 32 bits.
    const Case cases[] = {
        {95, 512, 1000, 1000, 128, 1224, 1185, 152, -2},
        {95, 512, 1000, 1000, 128, 1225, 1184, 152, -2},
        {95, 512, 10, 10, 4, -1, 99, 16, -2},
        {95, 512, 1000, 1000, 127, 1225, 1185, 152, -2},
        {97, 512, 1000, 1000, 128, 1225, 1185, 151, -2},
        {97, 512, 10, 10, 4, 99, 99, 16, -1},
        {1, 0, 10, 10, 4, 99, 99, 16, -1},
        {1 << 23, 1, 10, 10, 4, 99, 99, 16, -1},
        {5, 512, -1, 10, 4, 99, 99, 16, -1},
        {40, 512, 10, 10, 4, 65536, 20, 4, -1},
        {1, 512, 32767, 1, 4, 32800, 64, 8, -1},
        {32, 512, 64, 32765, 4096, 2200, 32769, 4100, -1},
    };
    // One buffer is large enough for the biggest destination in the table and is compared once
    // after all the calls.
    const std::vector<uint8_t> src(300'000, 0xFF), untouched(2200 * 4100, 7);
    std::vector<uint8_t> dst = untouched;
    for (const Case& c : cases) {
        EXPECT_EQ(skrotbmp_mem(c.angle, c.denominator, src.data(), c.height, c.width, c.stride, dst.data(),
                               c.dst_height, c.dst_width, c.dst_stride, nullptr),
                  c.status)
            << &c - cases;
    }
    EXPECT_TRUE(dst == untouched);

    int32_t height = 0, width = 0;
    EXPECT_EQ(skrotbmp_dim(-95, 64, 1000, 1000, &height, &width), 0);
    EXPECT_EQ(skrotbmp_dim(97, 512, 1000, 1000, &height, &width), -1);
    EXPECT_EQ(skrotbmp_dim(96, 512, INT32_MAX, 1000, &height, &width), -1);
    // The failed calls leave the sizes of the first one in place. For slope 95, 1000 * 95 / 512
    // adds 185 columns; 1216 columns in blocks of 32 then add 225 rows.
    EXPECT_EQ(std::pair(height, width), std::pair(1225, 1185));
}

TEST(BitmapDeskew, RunningOutOfMemoryIsReported)
{
    Random random(2);
    const BitPlane src = random_bitmap(random, 40, 64, 30, 8);
    // The destination is made outside the refusals, so only memory needed by the deskew itself is
    // refused.
    const BitPlane dst = room_for(12, src);
    for_each_refusal([&](Refusal& refusal) {
        const int status = refusal.during([&] { return deskew(12, src, dst); });
        EXPECT_EQ(status, refusal.happened() ? -1 : 0);
    });
}

}  // namespace
}  // namespace talmir::test

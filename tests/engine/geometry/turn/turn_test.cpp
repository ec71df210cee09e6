/*
 * Checks the library's quarter and half turns, of bitmaps and of interleaved pixels, against loops
 * that move one pixel at a time. turned_place gives the destination of a source pixel, and both
 * random tests build their expected picture from it before they call the engine. The last test
 * passes modes, strides and sizes that must not lead to a write, and watches the buffer and the
 * size outputs for one.
 */
#include "engine/geometry/turn/turn.h"

#include "talmir.h"
#include "tests/support/pictures.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

struct Place {
    int x, y;
};

// Mode 1 turns counterclockwise, mode 2 by half a turn and other modes clockwise. On a page 3 wide
// and 2 high, the top left pixel goes to (0, 2), (2, 1) and (1, 0) respectively.
Place turned_place(int mode, int x, int y, int height, int width)
{
    if (mode == 1) return {y, width - 1 - x};
    return mode == 2 ? Place{width - 1 - x, height - 1 - y} : Place{height - 1 - y, x};
}

TEST(Turn, BitmapsMovePixelForPixelAndGetWhitePadding)
{
    on_every_target([] {
        Random random(1);
        for (int round = 0; round < 45; ++round) {
            const int mode = 1 + round % 3;
            const int height = random.between(1, 100), width = random.between(1, round % 5 ? 100 : 1100);
            const int stride = word_stride(width) + 4 * random.between(0, 2);
            const BitPlane src = random_bitmap(random, height, width, 50, stride);

            BitPlane expected = mode == 2 ? BitPlane(height, width, stride) : BitPlane(width, height);
            expected.fill(0);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const Place to = turned_place(mode, x, y, height, width);
                    set_pixel(expected, to.x, to.y, black_at(src, x, y));
                }
            }

            // A quarter turn asks for one row per bit of the source stride, padding included, not
            // one per pixel column; a byte less is refused below. The 0xA5 filling would show in
            // padding that was left unwritten.
            std::vector<uint8_t> dst(expected.stride * (mode == 2 ? height : stride * 8), 0xA5);
            const auto rotate = std::array{qim_rotate_270, qim_rotate_180, qim_rotate_090}[mode - 1];
            int32_t dst_stride = 0;
            ASSERT_EQ(rotate(src.data, width, height, stride, dst.data(), dst.size() - 1, &dst_stride), -1);
            ASSERT_EQ(rotate(src.data, width, height, stride, dst.data(), dst.size(), &dst_stride), 0);
            const ConstBitmap result{dst.data(), expected.height, expected.width, dst_stride};
            ASSERT_TRUE(same_pixels(with_padding(result), with_padding(expected)));
        }
    });
}

TEST(Turn, PixelsOfAnySizeMovePixelForPixel)
{
    Random random(2);
    for (int round = 0; round < 90; ++round) {
        const int mode = 1 + round % 3, size = 1 + round % 5;
        const int largest = round % 2 ? 3 : 300;
        const int height = random.between(1, largest), width = random.between(1, largest);
        const GreyPlane src = random_plane<8>(random, height, width * size, width * size);
        GreyPlane expected(mode == 2 ? height : width, (mode == 2 ? width : height) * size);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Place to = turned_place(mode, x, y, height, width);
                std::copy_n(src.row(y) + x * size, size, expected.row(to.y) + to.x * size);
            }
        }

        const GreyPlane dst(expected.height, expected.width);
        int32_t out_height = 0, out_width = 0;
        ASSERT_EQ(qim_rotate_color(mode, size, src.data, height, width, dst.data, &out_height, &out_width),
                  0);
        ASSERT_TRUE(same_pixels(ConstGrey{dst.data, out_height, out_width * size, dst.stride}, expected));
    }
}

TEST(Turn, BadArgumentsLeaveTheDestinationAlone)
{
    const uint8_t src[64] = {};
    std::vector<uint8_t> dst(512, 7);
    int32_t a = 7, b = 7;
    // An unknown mode of the bitmap call counts as success without a write, whereas the colour
    // call below refuses mode 0.
    EXPECT_EQ(qim_rotate_bitmap(0, src, 2, 32, 4, dst.data(), 512, &a), 0);
    EXPECT_EQ(qim_rotate_bitmap(4, src, 2, 32, 4, dst.data(), 512, &a), 0);
    EXPECT_EQ(qim_rotate_bitmap(1, src, 2, 32, 6, dst.data(), 512, &a), -1);
    EXPECT_EQ(qim_rotate_bitmap(2, src, 2, 33, 4, dst.data(), 512, &a), -1);
    EXPECT_EQ(qim_rotate_bitmap(3, src, 2, 32, 4, dst.data(), 512, nullptr), -1);
    // The turned page would take 2^17 bytes in each of 2^20 rows. That product, 2^37, is 0 in 32
    // bits and would then seem to fit into 512 bytes.
    EXPECT_EQ(qim_rotate_bitmap(3, src, 1 << 20, 1 << 20, 1 << 17, dst.data(), 512, &a), -1);
    EXPECT_EQ(qim_rotate_color(0, 1, src, 2, 2, dst.data(), &a, &b), -1);
    EXPECT_EQ(qim_rotate_color(1, 0, src, 2, 2, dst.data(), &a, &b), -1);
    EXPECT_EQ(qim_rotate_color(1, 1, src, -2, 2, dst.data(), &a, &b), -1);
    EXPECT_EQ(dst, std::vector<uint8_t>(512, 7));
    EXPECT_EQ(std::pair(a, b), std::pair(7, 7));

    // An empty page needs no buffers, yet its turned size is still reported: 0 by 5 becomes 5 by
    // 0.
    EXPECT_EQ(qim_rotate_color(1, 3, nullptr, 0, 5, nullptr, &a, &b), 0);
    EXPECT_EQ(std::pair(a, b), std::pair(5, 0));
}

}  // namespace
}  // namespace talmir::test

/*
 * Checks the rotation of bitmaps and of interleaved pixels by free angles against a fixed-point
 * formula, and by right angles against drawings. naive_sum maps a destination pixel back into the
 * source and weighs four neighbours there; expect_naive_bitmap turns that sum into black or white,
 * expect_naive_pixels into a rounded level or the background. The random tests feed both with
 * pages of many sizes, empty ones included. Further tests cover very wide pages, padded rows, bad
 * arguments and the size of the rotated page.
 */
#include <cmath>
#include <optional>

#include "talmir.h"
#include "tests/support/pictures.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

/// The sum of weight times `sample(x, y)` for destination pixel (i, j); nothing outside the source.
template <class Sample>
std::optional<int> naive_sum(double angle, Rect src, Rect dst, int i, int j, Sample sample)
{
    const double radians = std::acos(-1.0) * angle / 180;
    // Sine and cosine are truncated towards zero to 14 fractional bits, and the products below
    // need 64 bits on wide pages.
    const auto s = static_cast<int64_t>(std::sin(radians) * 16384);
    const auto c = static_cast<int64_t>(std::cos(radians) * 16384);
    i -= dst.width() / 2, j -= dst.height() / 2;
    // Adding 512, half of a sixteenth of a pixel, rounds the place to the nearest sixteenth. At 45
    // degrees s and c are 11585, so one step right of the centre px is 12097, giving column 0 and
    // fx 11. There py is -11073, and the shifts round down to row -1 and fy 5, which is again 11
    // sixteenths from the centre.
    const int64_t px = 512 + c * i + s * j, py = 512 - s * i + c * j;
    const int x = (px >> 14) + src.width() / 2, y = (py >> 14) + src.height() / 2;
    const int fx = px >> 10 & 15, fy = py >> 10 & 15;
    // The right and lower neighbours must exist even when their weight is 0, so the last source
    // row and column never serve as the upper left pixel.
    if (!src.contains(x, y) || !src.contains(x + 1, y + 1)) return std::nullopt;
    return (16 - fx) * (16 - fy) * sample(x, y) + fx * (16 - fy) * sample(x + 1, y) +
           (16 - fx) * fy * sample(x, y + 1) + fx * fy * sample(x + 1, y + 1);
}

/// Often so near an axis or a diagonal that the sine or cosine is at an extreme.
double random_angle(Random& random)
{
    // The 1e-9 and the 0.05 keep exact right angles out. Those are plain copies, while the formula
    // would drop the last row and column; RightAnglesAreCopies covers them.
    return random.chance(40) ? random.between(-7, 7) * 45 + 1e-9 : random.between(-3599, 3598) / 10.0 + 0.05;
}

int rotate(double angle, ConstBitmap src, Bitmap dst)
{
    return rotate_bitonal(angle, src.data, src.height, src.width, src.stride, dst.data, dst.height, dst.width,
                          dst.stride);
}

int rotate(double angle, int size, const uint8_t* background, ConstGrey src, Grey dst)
{
    // The planes count bytes across, the library counts pixels, hence the divisions by size.
    return rotate_color(angle, size, background, src.data, src.height, src.width / size, src.stride, dst.data,
                        dst.height, dst.width / size, dst.stride);
}

void expect_naive_bitmap(double angle, ConstBitmap src, const BitPlane& dst)
{
    BitPlane expected = copy(dst);
    expected.fill(0);
    const auto ink = [&](int x, int y) { return black_at(src, x, y); };
    for (int j = 0; j < dst.height; ++j) {
        for (int i = 0; i < dst.width; ++i) {
            // An empty optional compares less than 128, so places outside the source turn white.
            // Black needs more than half of the total weight of 256, and an even 128 stays white.
            set_pixel(expected, i, j, naive_sum(angle, src.bounds(), dst.bounds(), i, j, ink) > 128);
        }
    }
    ASSERT_EQ(rotate(angle, src, dst), 0);
    ASSERT_TRUE(same_pixels(with_padding(dst.view()), with_padding(expected.view()))) << angle;
}

void expect_naive_pixels(double angle, int size, ConstGrey src, const GreyPlane& dst)
{
    const uint8_t background[] = {1, 2, 3, 4};
    const Rect from{0, src.width / size, 0, src.height}, to{0, dst.width / size, 0, dst.height};
    const GreyPlane expected = copy(dst);
    for (int j = 0; j < dst.height; ++j) {
        for (int i = 0; i < dst.width; ++i) {
            const auto level = [&](int x, int y) { return src.row(y)[x * size + i % size]; };
            // Here i counts bytes: i / size is the pixel and i % size its channel.
            const auto sum = naive_sum(angle, from, to, i / size, j, level);
            expected.row(j)[i] = sum ? (*sum + 128) >> 8 : background[i % size];
        }
    }
    ASSERT_EQ(rotate(angle, size, background, src, dst), 0);
    ASSERT_TRUE(same_pixels(dst, expected)) << angle << " degrees, size " << size;
    // This compares the whole buffer, gaps between rows included, with the copy made before the
    // call, so bytes outside the pixels must keep their old values.
    ASSERT_TRUE(std::equal(dst.data, dst.data + dst.size_bytes(), expected.data)) << "padding";
}

TEST(Rotation, BitmapsFollowTheFormulaOnEveryTarget)
{
    on_every_target([] {
        Random random(1);
        for (int round = 0; round < 60; ++round) {
            const auto page = [&](int percent) {
                const int width = random.between(0, 2 * round + 3);
                // At free angles a stride need not be a multiple of four; it only has to reach the
                // word stride.
                return random_bitmap(random, random.between(0, 70), width, percent,
                                     word_stride(width) + random.between(0, 3));
            };
            const double angle = random_angle(random);
            const BitPlane src = page(round % 3 ? 50 : 1);
            expect_naive_bitmap(angle, src, page(50));
        }
    });
}

TEST(Rotation, PixelsFollowTheFormulaOnEveryTarget)
{
    on_every_target([] {
        Random random(2);
        for (int round = 0; round < 60; ++round) {
            const int size = std::array{1, 3, 4}[round % 3], limit = round < 54 ? round + 3 : 200;
            const auto page = [&] {
                const int width = random.between(limit / 3 - 1, limit);
                return random_plane<8>(random, random.between(limit / 3 - 1, limit), size * width);
            };
            const double angle = random_angle(random);
            const GreyPlane src = page();
            expect_naive_pixels(angle, size, src, page());
        }
    });
}

TEST(Rotation, PlacesDoNotWrapOnAVeryWidePage)
{
    Random random(3);
    const int width = 300'000;
    // At this angle the sine truncates to 0 and the cosine to 16383. The outermost pixels are
    // 150000 from the centre, and 16383 * 150000 is about 2.46 billion, more than 32 signed bits
    // hold.
    expect_naive_bitmap(0.001, random_bitmap(random, 6, width, 50, word_stride(width)), BitPlane(1, width));
    expect_naive_pixels(0.001, 1, random_plane<8>(random, 6, width), GreyPlane::filled(1, width, 0));
}

TEST(Rotation, RightAnglesAreCopies)
{
    const struct {
        double angle;
        Drawing expected;
    } cases[] = {{0, {"##.", "..."}},      {90, {".#", ".#", ".."}}, {-270, {".#", ".#", ".."}},
                 {180, {"...", ".##"}},    {-180, {"...", ".##"}},   {270, {"..", "#.", "#."}},
                 {-90, {"..", "#.", "#."}}};
    const auto two_bytes_each = [](const Drawing& drawing) {
        GreyPlane page(drawing.size(), 2 * drawing[0].size(), 7);
        for (int i = 0; i < page.height * 7; ++i) {
            // Each character fills two bytes. With three characters, bytes 4 and 5 take the third
            // one, and byte 6, which is padding, wraps round to the first.
            page.data[i] = drawing[i / 7].c_str()[i % 7 / 2 % (page.width / 2)];
        }
        return page;
    };
    for (const auto& [angle, expected] : cases) {
        const BitPlane bits(expected.size(), expected[0].size());
        ASSERT_EQ(rotate(angle, bitmap_from(cases[0].expected), bits), 0);
        EXPECT_EQ(drawing_of(bits), expected) << angle;

        const GreyPlane bytes(bits.height, 2 * bits.width, 7);
        // Two bytes per pixel and a null background are accepted here because right angles need
        // neither weights nor filling; BadArgumentsWriteNothing has both refused at 30 degrees.
        ASSERT_EQ(rotate(angle, 2, nullptr, two_bytes_each(cases[0].expected), bytes), 0);
        EXPECT_TRUE(same_pixels(bytes, two_bytes_each(expected))) << angle;
    }
}

TEST(Rotation, AQuarterTurnOfLooseRowsStaysInsideTheDestination)
{
    Random random(4);
    // The source stride of 12 bytes holds 96 bits, so a turn that also carried the padding along
    // would fill all 96 rows. Only the first 5 belong to the destination.
    const BitPlane room = BitPlane::filled(96, 32, 0xAA);
    ASSERT_EQ(rotate(270, random_bitmap(random, 32, 5, 50, 12), room.rows(0, 5)), 0);
    EXPECT_TRUE(same_pixels(room.rows(5, 96), BitPlane::filled(91, 32, 0xAA)));
}

TEST(Rotation, BadArgumentsWriteNothing)
{
    const uint8_t src[64] = {};
    std::vector<uint8_t> bytes(64, 7);
    uint8_t* dst = bytes.data();
    for (const double angle : {360.0, -360.0, std::nan("")}) {
        EXPECT_EQ(rotate_bitonal(angle, src, 2, 3, 4, dst, 2, 3, 4), -1);
    }
    EXPECT_EQ(rotate_bitonal(30, src, 2, 3, 3, dst, 2, 3, 4), -1);
    EXPECT_EQ(rotate_bitonal(30, src, 2, 3, 4, nullptr, 2, 0, 4), -1);
    // Right angles ask for more than free ones: equal strides at 0 and 180 degrees, and exchanged
    // sides and strides in multiples of four for quarter turns.
    EXPECT_EQ(rotate_bitonal(0, src, 2, 3, 4, dst, 2, 3, 8), -1);
    EXPECT_EQ(rotate_bitonal(90, src, 2, 3, 4, dst, 2, 3, 4), -1);
    EXPECT_EQ(rotate_bitonal(90, src, 2, 3, 4, dst, 3, 2, 5), -1);
    EXPECT_EQ(rotate_bitonal(90, src, 2, 3, 5, dst, 3, 2, 4), -1);
    EXPECT_EQ(rotate_bitonal(180, src, 2, 3, 8, dst, 2, 3, 4), -1);
    EXPECT_EQ(rotate_color(30, 2, src, src, 2, 3, 6, dst, 2, 3, 6), -1);
    EXPECT_EQ(rotate_color(30, 3, nullptr, src, 2, 3, 9, dst, 2, 3, 9), -1);
    // A row of 2^30 pixels of 4 bytes takes 2^32 bytes, which is 0 in 32 bits and would then match
    // the stride of 0.
    EXPECT_EQ(rotate_color(30, 4, src, src, 1, 1 << 30, 0, dst, 2, 3, 12), -1);
    EXPECT_EQ(rotate_color(180, 0, src, src, 2, 3, 3, dst, 2, 3, 3), -1);
    EXPECT_EQ(rotate_color(-90, 1, src, src, 2, 3, 3, dst, 2, 3, 3), -1);
    EXPECT_EQ(bytes, std::vector<uint8_t>(64, 7));
}

TEST(Rotation, TheSizeIsTheBoxAroundTheRotatedPage)
{
    const struct {
        double angle;
        // At 30 degrees the height is 100 * 0.866 + 200 * 0.5 = 186.6 and the width 200 * 0.866 +
        // 100 * 0.5 = 223.2, both truncated.
        uint32_t height, width;
    } cases[] = {{0, 100, 200},  {-180, 100, 200}, {-270, 200, 100},
                 {45, 212, 212}, {30, 186, 223},   {-120, 223, 186}};
    uint32_t height = 0, width = 0;
    for (const auto& c : cases) {
        ASSERT_EQ(rotate_image_dim(c.angle, 100, 200, &height, &width), 0);
        EXPECT_EQ(std::pair(height, width), std::pair(c.height, c.width)) << c.angle;
    }
    EXPECT_EQ(rotate_image_dim(360, 100, 200, &height, &width), -1);
    EXPECT_EQ(rotate_image_dim(10, -1, 200, &height, &width), -1);
}

}  // namespace
}  // namespace talmir::test

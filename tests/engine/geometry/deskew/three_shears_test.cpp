/*
 * Checks the rotation exports against a slow model that shears rows pixel by pixel. check_rotation
 * gives a random page both to NaivePage and, as packed bytes, to the in-place export, and then
 * compares the output buffer, background and spare room included. The other tests pin down the
 * output sizes, the progress reports, what a refused call leaves behind and the heap that a large
 * page needs.
 */
#include <cmath>

#include "talmir.h"
#include "tests/engine/geometry/deskew/progress_log.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/pictures.h"
#include "tests/support/refusals.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

using Pixel = std::array<uint8_t, 4>;

/// Shears one line at a time, pixel by pixel.
struct NaivePage {
    int size;
    Pixel background;
    int length;
    std::vector<std::vector<Pixel>> lines;

    // Takes w parts from q and the rest from p, truncating each product by itself: 200 and 100 at
    // w = 64 give 200 - 50 + 25 = 175. Two-byte pixels hold three 5-bit channels, high byte first,
    // and their w counts 32nds, not 256ths.
    Pixel blend(Pixel p, Pixel q, int w) const
    {
        if (size != 2) {
            for (int c = 0; c < size; ++c) p[c] = p[c] - p[c] * w / 256 + q[c] * w / 256;
            return p;
        }
        int value = 0;
        for (const int shift : {0, 5, 10}) {
            const int a = (p[0] * 256 + p[1]) >> shift & 31, b = (q[0] * 256 + q[1]) >> shift & 31;
            value |= (a - a * w / 32 + b * w / 32) << shift;
        }
        return {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    }

    // The outermost pixel is averaged with the background, except in two-byte pixels, where the
    // background replaces it.
    Pixel soften(Pixel p) const
    {
        for (int c = 0; c < size; ++c) p[c] = (p[c] + background[c]) / 2;
        return size == 2 ? background : p;
    }

    void shear(double factor)
    {
        // The last line's centre moves furthest and sets the growth. Since floor rounds down, the
        // sign matters: 20 lines at 0.1 reach 1.95 and grow by 1, at -0.1 they reach -1.95 and
        // grow by 2.
        const int growth = std::abs(std::floor((std::ssize(lines) - 0.5) * factor));
        for (size_t y = 0; y < lines.size(); ++y) {
            const auto old = std::exchange(lines[y], std::vector(length + growth, background));
            // An empty line has no old[0] to read, but it has already grown by its background.
            if (length == 0) continue;
            const double x = (y + 0.5) * factor;
            // A negative factor moves lines to the left, so adding the growth keeps the index at 0
            // or above.
            const int shift = std::floor(x) + (factor < 0 ? growth : 0);
            int w = (x - std::floor(x)) * (size == 2 ? 32 : 256);
            if ((size == 1 || size == 3) && w >= 113 && w <= 127) w = 112;
            Pixel* out = &lines[y][shift];
            // The fraction w comes from the left neighbour; the first pixel has none and is
            // copied.
            for (int i = 0; i < length; ++i) out[i] = i == 0 ? old[0] : blend(old[i], old[i - 1], w);
            if (shift > 0) out[-1] = soften(old[0]);
            // One-byte pixels soften the original last pixel here, the others the already blended
            // one.
            if (shift < growth) out[length] = soften(size == 1 ? old.back() : out[length - 1]);
        }
        length += growth;
    }

    void transpose()
    {
        std::vector<std::vector<Pixel>> columns(length);
        for (const auto& line : lines) {
            for (int x = 0; x < length; ++x) columns[x].push_back(line[x]);
        }
        length = std::exchange(lines, columns).size();
    }

    void rotate(int slope)
    {
        const double angle = std::atan2(slope, 512);
        // Up to 25/512 one horizontal and one vertical shear do; beyond that the horizontal one is
        // split into two of half the angle.
        const bool thrice = std::abs(slope) > 25;
        shear(-std::tan(thrice ? angle / 2 : angle));
        transpose();
        shear(std::sin(angle));
        transpose();
        if (thrice) shear(-std::tan(angle / 2));
    }
};

void check_rotation(Random& random, int slope, int size, int height, int width)
{
    const auto random_pixel = [&] {
        return Pixel{random.byte(), random.byte(), random.byte(), random.byte()};
    };
    NaivePage naive{size, random_pixel(), width, {}};
    std::vector<uint8_t> packed;
    for (int y = 0; y < height; ++y) {
        for (Pixel& pixel : naive.lines.emplace_back(width)) {
            pixel = random_pixel();
            packed.insert(packed.end(), pixel.begin(), pixel.begin() + size);
        }
    }
    naive.rotate(slope);

    int32_t out_height = 0, out_width = 0;
    ASSERT_EQ(skrotdim(slope, 512, height, width, &out_height, &out_width), 0);
    ASSERT_EQ(std::pair(out_height, out_width),
              std::pair(static_cast<int>(naive.lines.size()), naive.length));
    // Spare room beyond the rotated page must come back as zeros, although the buffer is filled
    // with 0xA5 below.
    out_height += random.between(0, 1);
    out_width += slope == 0 || random.chance(50) ? 2 : 0;
    const GreyPlane expected = GreyPlane::filled(out_height, out_width * size, 0);
    for (size_t y = 0; y < naive.lines.size(); ++y) {
        for (int x = 0; x < naive.length; ++x) {
            std::copy_n(naive.lines[y][x].data(), size, expected.row(y) + x * size);
        }
    }

    const GreyPlane buffer = GreyPlane::filled(out_height, out_width * size, 0xA5);
    std::copy(packed.begin(), packed.end(), buffer.data);
    ASSERT_EQ(skrotimg_bg_mem(slope, 512, size, buffer.data, height, width, naive.background.data(),
                              out_height, out_width, nullptr),
              0);
    ASSERT_TRUE(same_pixels(buffer, expected))
        << "slope " << slope << ", size " << size << ", " << height << " x " << width;
}

TEST(ThreeShears, FollowTheNaiveShearsOnEveryTarget)
{
    on_every_target([] {
        Random random(1);
        for (int size = 1; size <= 4; ++size) {
            for (const int slope : {0, 1, -1, 12, 25, -25, 26, -26, 61, 96, -96}) {
                check_rotation(random, slope, size, random.between(1, 50), random.between(1, 130));
                check_rotation(random, slope, size, random.between(0, 2), random.between(0, 40));
                check_rotation(random, slope, size, random.between(0, 40), random.between(0, 2));
            }
        }
    });
}

TEST(ThreeShears, SizesDependOnTheSignOfTheSlope)
{
    // Each case holds slope, denominator, status, height and width. For 25, the leftward shear
    // reaches 999.5 * 25 / 512 = 48.8 and grows by 49, so the width is 1049; the downward one then
    // reaches 1048.5 * sin = 51.1 and grows by 51, so the height is 1051. A refusal sets both
    // sizes to 0.
    const int cases[][5] = {{25, 512, 0, 1051, 1049}, {26, 512, 0, 1052, 1053}, {-26, 512, 0, 1052, 1051},
                            {95, 512, 0, 1199, 1203}, {0, 0, 0, 1000, 1000},    {97, 512, -1, 0, 0},
                            {1, 0, -1, 0, 0}};
    for (const auto& c : cases) {
        int32_t height = 7, width = 7;
        const int status = skrotdim(c[0], c[1], 1000, 1000, &height, &width);
        EXPECT_EQ(std::tuple(status, height, width), std::tuple(c[2], c[3], c[4])) << c[0];
    }
}

TEST(ThreeShears, OnlyACallThatWillSucceedTouchesTheBufferOrReportsProgress)
{
    const std::vector<uint8_t> original(20 * 20 * 5, 7);
    std::vector<uint8_t> buffer = original;
    const auto calls = [&](int angle, int size, int room, int status) {
        return progress_of([&](auto callback) {
            EXPECT_EQ(skrotimg_mem(angle, 512, size, buffer.data(), 10, 10, room, room, callback), status);
        });
    };
    EXPECT_EQ(calls(0, 9, 10, 0), (ProgressCalls{{0, 4}, {4, 4}}));
    EXPECT_EQ(calls(12, 5, 20, -1), ProgressCalls{});
    EXPECT_EQ(calls(12, 0, 20, -1), ProgressCalls{});
    EXPECT_EQ(calls(97, 1, 20, -1), ProgressCalls{});
    EXPECT_EQ(calls(12, 1, 10, -1), ProgressCalls{});
    // A round starts by checking that the refusal before it left the buffer alone.
    for_each_refusal([&](Refusal& refusal) {
        ASSERT_EQ(buffer, original);
        const int status =
            refusal.during([&] { return skrotimg_mem(40, 512, 3, buffer.data(), 10, 10, 20, 20, nullptr); });
        EXPECT_EQ(status, refusal.happened() ? -1 : 0);
        if (status == 0) buffer = original;
    });

    EXPECT_EQ(calls(-96, 1, 20, 0), (ProgressCalls{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_EQ(buffer[0], (0xFF + 7) / 2) << "the edge of the page is mixed with white";
}

TEST(ThreeShears, AnA4PageTurnsInItsOwnBufferWithLittleMoreMemory)
{
    // The page alone takes 8.7 million bytes at size 1, so the limit below rules out a working
    // copy.
    constexpr int height = 3508, width = 2480;
    for (const int size : {1, 4}) {
        for (const int slope : {96, -96}) {
            int32_t out_height = 0, out_width = 0;
            ASSERT_EQ(skrotdim(slope, 512, height, width, &out_height, &out_width), 0);
            const GreyPlane buffer = GreyPlane::filled(out_height, out_width * size, 0x6C);
            int status = -1;
            const int64_t peak = peak_heap_of([&] {
                status = skrotimg_mem(slope, 512, size, buffer.data, height, width, out_height, out_width,
                                      nullptr);
            });
            EXPECT_EQ(status, 0);
            EXPECT_LT(peak, 1'000'000) << "size " << size << ", slope " << slope;
        }
    }
}

}  // namespace
}  // namespace talmir::test

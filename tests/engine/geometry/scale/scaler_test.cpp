/*
 * Checks the page scalers against a slow model built on one-dimensional passes. naive_pass scales
 * rows and hands them back as columns, so running it twice scales both axes and restores the
 * orientation. The naive_scale overloads bring bitonal and colour pages down to such grey planes,
 * and expect_naive_result compares whole buffers, padding included. Further tests cover threads,
 * exact ratios, overlapping buffers, bad arguments and refused allocations.
 */
#include <cmath>

#include "engine/geometry/planes/conversions.h"
#include "engine/geometry/scale/passes.h"
#include "talmir.h"
#include "tests/engine/geometry/formulas.h"
#include "tests/support/pictures.h"
#include "tests/support/refusals.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

constexpr Filter cubic = Filter::bicubic, linear = Filter::bilinear;

// The value k/n of the way from b to c, in integers that truncate towards zero. The cubic weights
// add up to their divisor, as in 111 + 29 - 9 - 3 = 128, so an even tone stays as it is.
int naive_phase(Filter filter, int k, int n, int a, int b, int c, int d)
{
    if (filter == linear) return ((n - k) * b + k * c) / n;
    if (k == 0) return b;
    if (2 * k == n) return clamped((9 * (b + c) - a - d) / 16);
    // With n up to 4, what is left here is k = n - 1, the mirror image of phase 1: 3/4 of the way
    // from b is 1/4 from c, so the samples are swapped end for end.
    if (k > 1) return naive_phase(filter, 1, n, d, c, b, a);
    return clamped(n == 3 ? (42 * b + 18 * c - 4 * a - 2 * d) / 54
                          : (111 * b + 29 * c - 9 * a - 3 * d) / 128);
}

/// Scales the rows to `size` pixels, and returns them as columns.
GreyPlane naive_pass(Filter filter, ConstGrey src, int size)
{
    const int w = src.width;
    // An exact ratio is recognised after integer division, and the first match wins: 3 pixels to 4
    // count as 3:2, since 9 / 2 = 4, although 4:3 fits too.
    const int n = size == 2 * w ? 2 : size == 3 * w / 2 ? 3 : size == 4 * w / 3 ? 4 : 0;
    GreyPlane out(size, src.height);
    for (int y = 0; y < src.height; ++y) {
        for (int i = 0; i < size; ++i) {
            // The ratio is rounded to a double before it is multiplied by i. Another order of
            // operations could move t slightly and change a truncated result.
            const double s = i * (static_cast<double>(w) / size), t = s - std::floor(s);
            // At an exact ratio each output pixel advances (n - 1) / n of a sample: for n = 4,
            // pixel 2 lies at 6 / 4, which is sample 1 and phase 2.
            const int p = n ? i * (n - 1) / n : static_cast<int>(s);
            // Samples beyond either end repeat the edge pixel.
            const auto at = [&](int k) { return src.row(y)[std::clamp(p + k, 0, w - 1)]; };
            out.row(i)[y] = n ? naive_phase(filter, i * (n - 1) % n, n, at(-1), at(0), at(1), at(2))
                            : filter == cubic ? naive_spline(t, at(-1), at(0), at(1), at(2))
                                              : static_cast<int>(at(1) * t + (1 - t) * at(0));
        }
    }
    return out;
}

GreyPlane naive_plane(Filter filter, ConstGrey src, int height, int width)
{
    return naive_pass(filter, naive_pass(filter, src, width), height);
}

// The second filter is for chroma and has no use here; it is accepted so that the three overloads
// can be called alike.
void naive_scale(Filter filter, Filter, ConstGrey src, Grey dst)
{
    copy_rows(naive_plane(filter, src, dst.height, dst.width).view(), dst);
}

void naive_scale(Filter filter, Filter, ConstBitmap src, Bitmap dst)
{
    GreyPlane grey(src.height, src.width);
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) grey.row(y)[x] = black_at(src, x, y) ? 0 : 255;
    }
    grey = naive_plane(filter, grey, dst.height, dst.width);
    // This clears the padding as well, so a bitonal scaler must write zeros there.
    std::fill_n(dst.data, dst.size_bytes(), 0);
    for (int y = 0; y < dst.height; ++y) {
        // A level of exactly 128 still becomes black.
        for (int x = 0; x < dst.width; ++x) set_pixel(dst, x, y, grey.row(y)[x] <= 128);
    }
}

void naive_scale(Filter luma, Filter chroma, ConstRgb src, Rgb dst)
{
    GreyPlane y(src.height, src.width), cr(src.height, src.width), cb(src.height, src.width);
    rgb_to_ycbcr_planes(src, y, cr, cb);
    // The way back is the library's own plane conversion, which takes green from the scaled luma,
    // not the formula in naive_rgb.
    ycbcr_planes_to_rgb(naive_plane(luma, y, dst.height, dst.width),
                        naive_plane(chroma, cr, dst.height, dst.width),
                        naive_plane(chroma, cb, dst.height, dst.width), dst);
}

// The thread count, if there is one, goes last, so one helper serves both forms of the exports.
template <class Scaler, int Bits, class... Threads>
int call(Scaler scaler, const Plane<Bits>& src, const Plane<Bits>& dst, Threads... threads)
{
    return scaler(src.data, src.height, src.width, src.stride, dst.data, dst.height, dst.width, dst.stride,
                  threads...);
}

/// Noise with stretches of one level, where truncation is at its most delicate, and of black and white.
template <int Bits>
Plane<Bits> random_page(Random& random, int height, int width)
{
    const ptrdiff_t stride = Bits == 1 ? word_stride(width) + random.between(0, 3) : -1;
    Plane<Bits> page = random_plane<Bits>(random, height, width, stride);
    for (int i = 0; i < 6; ++i) {
        // This view is as wide as the stride, so the stretches run through the padding too.
        const Grey bytes{page.data, height, static_cast<int>(page.stride), page.stride};
        // The first two stretches get a random level, the other four are black and white by turns.
        fill_rows(bytes.part(random_rect(random, bytes.bounds())), i < 2 ? random.byte() : i % 2 * 255);
    }
    return page;
}

int random_target(Random& random, int size)
{
    // Three of the six kinds hit the exact ratios. None gives 0: even a size of 1 yields 2, 1 and
    // 1 from the first three.
    const int targets[] = {2 * size,
                           3 * size / 2,
                           4 * size / 3,
                           random.between(1, size),
                           random.between(1, 3 * size),
                           random.between(1, 6)};
    return targets[random.between(0, 5)];
}

template <int Bits, class Scaler, class... Threads>
void expect_naive_result(Scaler scaler, Filter luma, Filter chroma, Threads... threads)
{
    Random random(Bits);
    for (int round = 0; round < 40; ++round) {
        const auto src = random_page<Bits>(random, random.between(1, 12), random.between(1, round * 5 + 2));
        const auto dst =
            random_page<Bits>(random, random_target(random, src.height), random_target(random, src.width));
        // Starting from the noisy destination makes its padding part of the expectation: whatever
        // naive_scale leaves alone, the scaler must leave alone too.
        const auto expected = copy(dst);
        naive_scale(luma, chroma, src.read_only(), expected.view());
        ASSERT_EQ(call(scaler, src, dst, threads...), 0);
        ASSERT_TRUE(same_pixels(dst, expected)) << src.height << " x " << src.width;
        ASSERT_EQ(std::memcmp(dst.data, expected.data, dst.size_bytes()), 0) << "padding";
    }
}

TEST(Scaler, EveryKindOfPageFollowsTheFormulasOnEveryTarget)
{
    on_every_target([] {
        expect_naive_result<8>(bicubic_grey, cubic, cubic);
        expect_naive_result<8>(bilinear_grey, linear, linear);
        expect_naive_result<1>(bicubic_bitonal, cubic, cubic);
        expect_naive_result<1>(bilinear_bitonal, linear, linear);
        expect_naive_result<24>(bicubic_rgb, cubic, cubic);
        expect_naive_result<24>(bicubic_rgb_o, cubic, linear);
        expect_naive_result<24>(bilinear_rgb, linear, linear);
    });
}

TEST(Scaler, WideGreyPagesOfAwkwardSizesFollowTheFormulasOnEveryTarget)
{
    struct Case {
        int height, width, dst_height, dst_width;
    };
    // Reductions and enlargements by odd ratios, some beside an exact ratio on the other axis, and
    // reductions so strong that each pixel's samples lie far from the next one's.
    constexpr Case cases[] = {{41, 613, 28, 429}, {17, 389, 43, 1013}, {9, 257, 3, 129}, {30, 200, 21, 300},
                              {20, 301, 30, 211}, {6, 1001, 11, 999},  {5, 999, 4, 500}, {3, 2000, 2, 37}};
    on_every_target([&] {
        Random random(5);
        for (const Case& c : cases) {
            // Strides with up to 70 spare bytes put noise right after the pixels. Reading it as a
            // sample would change the result, and writing over it in the destination fails the
            // memcmp.
            const auto loose = [&](int width) { return width + random.between(0, 70); };
            const GreyPlane src = random_page<8>(random, c.height, c.width);
            const GreyPlane padded = random_plane<8>(random, c.height, c.width, loose(c.width));
            copy_rows(src.read_only(), padded.view());
            for (const Filter filter : {cubic, linear}) {
                const GreyPlane dst = random_plane<8>(random, c.dst_height, c.dst_width, loose(c.dst_width));
                const GreyPlane expected = copy(dst);
                naive_scale(filter, filter, src.read_only(), expected.view());
                ASSERT_EQ(call(filter == cubic ? bicubic_grey : bilinear_grey, padded, dst), 0);
                ASSERT_EQ(std::memcmp(dst.data, expected.data, dst.size_bytes()), 0)
                    << c.height << " x " << c.width << " to " << c.dst_height << " x " << c.dst_width;
            }
        }
    });
}

// The threaded exports must match the same formulas, even with far more threads than the page has
// rows.
TEST(Scaler, ThreadsChangeNothing)
{
    expect_naive_result<8>(bicubic_grey_with_threads, cubic, cubic, INT32_MAX);
    expect_naive_result<1>(bicubic_bitonal_with_threads, cubic, cubic, 2);
    expect_naive_result<24>(bicubic_rgb_with_threads, cubic, cubic, 3);
    expect_naive_result<24>(bicubic_rgb_o_with_threads, cubic, linear, 4);
}

TEST(Scaler, ExactPhasesDivideEverySumCorrectly)
{
    for (int n = 2; n <= 4; ++n) {
        for (int k = 0; k < n; ++k) {
            for (int i = 0; i < 1 << 16; ++i) {
                // Here b and c run through all 65536 pairs, while a and d cycle with other periods
                // to vary the sum that is divided.
                const uint8_t b = i >> 8, c = i & 255, a = i % 251, d = i % 7;
                ASSERT_EQ(catmull_rom_phase(k, n, a, b, c, d), naive_phase(cubic, k, n, a, b, c, d));
            }
        }
    }
}

TEST(Scaler, ThePassesAloneAndAPageScaledOntoItselfGiveTheSameResult)
{
    Random random(2);
    const GreyPlane buffer = random_plane<8>(random, 30, 77);
    // The source is the top left corner of the buffer that later receives the result, so the
    // expected plane has to be computed before that call.
    const Grey src = buffer.part({0, 50, 0, 20});
    const GreyPlane expected = naive_plane(cubic, src, 30, 77);

    const GreyPlane wide(20, 77), result(30, 77);
    bicubic_resample_rows(src, wide);
    // The lower rows are made first: a range of rows must not depend on another one having been
    // done.
    bicubic_resample_columns(wide, result, 11, 30);
    bicubic_resample_columns(wide, result, 0, 11);
    EXPECT_TRUE(same_pixels(result, expected));

    ASSERT_EQ(bicubic_grey(src.data, 20, 50, src.stride, buffer.data, 30, 77, buffer.stride), 0);
    EXPECT_TRUE(same_pixels(buffer, expected));
}

TEST(Scaler, BadArgumentsAndEmptyDestinationsWriteNothing)
{
    const uint8_t src[64] = {};
    std::vector<uint8_t> dst(64, 7);
    EXPECT_EQ(bicubic_grey(src, 2, 4, 3, dst.data(), 2, 4, 4), -1);
    EXPECT_EQ(bilinear_rgb(src, 2, 4, 12, dst.data(), 2, 4, 11), -1);
    // Eight pixels fit in one byte, but bitonal rows need whole 4-byte words, so 3 is refused
    // here, and 7 for 33 pixels below.
    EXPECT_EQ(bicubic_bitonal(src, 2, 8, 3, dst.data(), 2, 8, 4), -1);
    EXPECT_EQ(bilinear_bitonal(src, 2, 8, 4, dst.data(), 2, 33, 7), -1);
    EXPECT_EQ(bicubic_grey(src, 0, 4, 4, dst.data(), 2, 4, 4), -1);
    EXPECT_EQ(bicubic_grey(nullptr, 2, 4, 4, dst.data(), 2, 4, 4), -1);
    // A thread count of 0 is an error even when there is nothing to write, whereas an empty
    // destination by itself succeeds below, even from an empty source.
    EXPECT_EQ(bicubic_grey_with_threads(src, 2, 4, 4, dst.data(), 0, 4, 4, 0), -1);
    EXPECT_EQ(bicubic_bitonal(src, 0, 0, 0, dst.data(), 2, 0, 4), 0);
    EXPECT_EQ(dst, std::vector<uint8_t>(64, 7));
}

TEST(Scaler, ARefusedAllocationLeavesTheDestinationUntouched)
{
    Random random(3);
    const RgbPlane src = random_plane<24>(random, 9, 20), before = random_plane<24>(random, 13, 31);
    const RgbPlane scaled = copy(before);
    naive_scale(cubic, linear, src, scaled);
    for_each_refusal([&](Refusal& refusal) {
        const RgbPlane dst = copy(before);
        const int status = refusal.during([&] { return call(bicubic_rgb_o_with_threads, src, dst, 3); });
        // A call may get by without the refused memory, but then its result must be complete; if
        // it fails, no pixel may have changed.
        EXPECT_TRUE(same_pixels(dst, status == 0 ? scaled : before));
    });
}

}  // namespace
}  // namespace talmir::test

#include <gmock/gmock.h>

#include "engine/core/morphology/diagonal_passes.h"
#include "engine/core/morphology/fixed_size.h"
#include "engine/core/raster/bitmap_ops.h"
#include "engine/core/raster/bitmap_scaling.h"
#include "tests/support/pictures.h"
#include "tests/support/refusals.h"

namespace talmir::test {
namespace {

template <class Rule>
BitPlane per_pixel(ConstBitmap like, Rule rule)
{
    BitPlane result = BitPlane::filled(like.height, like.width, 0);
    for (int y = 0; y < like.height; ++y) {
        for (int x = 0; x < like.width; ++x) set_pixel(result, x, y, rule(x, y));
    }
    return result;
}

TEST(FixedSize, SmallOperationsMatchTheirNeighbourhoods)
{
    // The nine bits are the 3 x 3 block, row by row.
    constexpr int block = 0b111'111'111, centre = 0b000'010'000, row = 0b000'111'000, column = 0b010'010'010;
    const std::pair<void (*)(ConstBitmap, Bitmap), bool (*)(int)> cases[] = {
        {dilate_3x3_bytes, [](int p) { return p != 0; }},
        {erode_3x3_bytes, [](int p) { return p == block; }},
        {inner_boundary_bytes, [](int p) { return p & centre && ~p & (row | column); }},
        {remove_isolated_pixels_bytes, [](int p) { return p & centre && p != centre; }},
        {[](ConstBitmap src, Bitmap dst) {
             const BitPlane words = BitPlane::copy_of(src);
             swap_bitmap_words(words);
             remove_isolated_pixels_words(words, dst);
             swap_bitmap_words(dst);
         },
         [](int p) { return p & centre && p != centre; }},
        {dilate_h1_bytes, [](int p) { return (p & row) != 0; }},
        {erode_h1_bytes, [](int p) { return (p & row) == row; }},
        {dilate_v1_words, [](int p) { return (p & column) != 0; }},
        {erode_v1_words, [](int p) { return (p & column) == column; }},
        {[](ConstBitmap src, Bitmap dst) { or_shifted_rows(1, src, dst); },
         [](int p) { return (p & column) != 0; }},
    };
    Random random(1);
    for (const auto& c : cases) {
        for (const int percent : {10, 85}) {
            const BitPlane src = random_bitmap(random, random.between(1, 9), 90, percent, 12);
            BitPlane dst = random_plane<1>(random, src.height, 90, 12);
            c.first(src, dst);
            EXPECT_TRUE(same_pixels(with_padding(dst), per_pixel(with_padding(src),
                                                                 [&](int x, int y) {
                                                                     int pixels = 0;
                                                                     for (int i = 0; i < 9; ++i) {
                                                                         pixels = pixels << 1 |
                                                                                  black_at(with_padding(src),
                                                                                           x + i % 3 - 1,
                                                                                           y + i / 3 - 1);
                                                                     }
                                                                     return c.second(pixels);
                                                                 })))
                << "case " << &c - cases;
        }
    }
}

BitPlane spread_by_8(ConstBitmap src, bool black)
{
    return per_pixel(src, [&](int x, int y) {
        for (int i = std::max(y - 8, 0); i < std::min(y + 9, src.height); ++i) {
            if (black_at(src, x, i) == black) return black;
        }
        return !black;
    });
}

TEST(FixedSize, TallOperationsAreExactOrWriteNothing)
{
    Random random(2);
    BitPlane src = random_shapes(random, 90, 64, 8);
    paint_rect(src, {0, 4, 0, 9});
    paint_rect(src, {8, 12, 30, 47});
    const BitPlane opened = spread_by_8(spread_by_8(src, false), true);
    const std::pair<decltype(&open_v8), BitPlane> cases[] = {
        {dilate_v8, spread_by_8(src, true)},
        {erode_v8, spread_by_8(src, false)},
        {close_v8, spread_by_8(spread_by_8(src, true), false)},
        {open_v8, copy(opened)},
        {open_v8_variant,
         per_pixel(src, [&](int x, int y) { return black_at(src, x, y) && !black_at(opened, x, y); })},
    };
    const BitPlane before = random_plane<1>(random, 90, 64, 8);
    for (const auto& c : cases) {
        for_each_refusal([&](Refusal& refusal) {
            BitPlane dst = copy(before);
            EXPECT_EQ(c.first(nullptr, {src.data, 90, 48, 6}, dst), -1);
            const int status = refusal.during([&] { return c.first(nullptr, src, dst); });
            EXPECT_EQ(status, refusal.happened() ? -1 : 0);
            EXPECT_TRUE(same_pixels(dst, status == 0 ? c.second : before));
        });
    }
}

/// Follows every line through the window, pixel by pixel.
BitPlane naive_diagonal(const BitPlane& page, Rect window, int direction, int k, bool ink, int n)
{
    BitPlane result = copy(page);
    const Rect bytes{window.x0 / 8 * 8, (window.x1 + 7) / 8 * 8, window.y0, window.y1};
    for (int line = -page.height; line < page.width + page.height; ++line) {
        const auto x = [&](int y) { return line + direction * (y / k); };
        const auto inked = [&](int y) {
            return (bytes.contains(x(y), y) && black_at(with_padding(page), x(y), y)) == ink;
        };
        int y = window.y0;
        while (y < window.y1 && !window.contains(x(y), y)) ++y;
        if (y > window.y0 && inked(y - 1)) continue;
        for (int last_ink = -1; window.contains(x(y), y); ++y) {
            if (!inked(y)) continue;
            if (last_ink >= 0 && y - last_ink - 1 < n) {
                for (int i = last_ink; i < y; ++i) set_pixel(result, x(i), i, ink);
            }
            last_ink = y;
        }
    }
    return result;
}

TEST(DiagonalPasses, ChangeTheShortEnclosedStretchesOfEachLine)
{
    Random random(3);
    for (int round = 0; round < 150; ++round) {
        const BitPlane page = random_bitmap(random, random.between(1, 30), random.between(1, 150), 50);
        const Rect w = round % 3 ? random_rect(random, page.bounds()) : page.bounds();
        const int k = random.between(2, 4), n = random.between(0, 5);
        const auto check = [&](int direction, int rows, bool ink, auto pass, auto... sizes) {
            BitPlane result = copy(page);
            ASSERT_EQ(pass(nullptr, sizes..., result, w), 0);
            ASSERT_TRUE(same_pixels(with_padding(result),
                                    with_padding(naive_diagonal(page, w, direction, rows, ink, n))));
        };
        check(-1, 1, true, fill_gaps_antidiagonal, n);
        check(+1, 1, true, fill_gaps_diagonal, n);
        check(-1, k, true, fill_gaps_antidiagonal_slanted, k, n);
        check(+1, k, true, fill_gaps_diagonal_slanted, k, n);
        check(-1, 1, false, remove_short_runs_antidiagonal, n);
        check(+1, 1, false, remove_short_runs_diagonal, n);
        ASSERT_EQ(fill_gaps_diagonal_slanted(nullptr, 0, n, page, w), -1);
    }
}

TEST(BitmapScaling, InterpolatesFromTheCornerAndWhitensThePadding)
{
    Random random(4);
    BitPlane doubled = random_plane<1>(random, 4, 4, 2);
    EXPECT_EQ(scale_bitmap_bilinear(bitmap_from({"#.", ".."}), doubled), 0);
    EXPECT_THAT(drawing_of(doubled), testing::ElementsAre("##..", "#...", "....", "...."));
    EXPECT_EQ(count_black_bits(doubled), 3);

    const BitPlane src = random_bitmap(random, 12, 150, 50);
    BitPlane reduced(6, 50);
    scale_bitmap_bilinear(src, reduced);
    EXPECT_TRUE(
        same_pixels(reduced, per_pixel(reduced, [&](int x, int y) { return black_at(src, 3 * x, 2 * y); })));
    EXPECT_EQ(scale_bitmap_bilinear({}, reduced), -1);
}

/// The interpolation in 11 fraction bits, one pixel at a time.
BitPlane naive_bilinear(ConstBitmap src, int height, int width, ptrdiff_t stride)
{
    BitPlane result(height, width, stride);
    result.fill(0);
    const int step_x = src.width * 2048 / width, step_y = src.height * 2048 / height;
    const auto grey = [&](int x, int y) { return black_at(src, x, y) ? 0 : 255; };
    for (int r = 0; r < height; ++r) {
        const int ya = r * step_y >> 11, yb = std::min(ya + 1, src.height - 1), fy = r * step_y - (ya << 11);
        for (int c = 0; c < width; ++c) {
            const int xa = c * step_x >> 11, xb = std::min(xa + 1, src.width - 1),
                      fx = c * step_x - (xa << 11);
            const int top = grey(xa, ya) * 2048 + fx * (grey(xb, ya) - grey(xa, ya));
            const int bottom = grey(xa, yb) * 2048 + fx * (grey(xb, yb) - grey(xa, yb));
            set_pixel(result, c, r, (bottom - top) * fy + top * 2048 < 128 << 22);
        }
    }
    return result;
}

TEST(BitmapScaling, MatchesItsFormulaAtAnyRatio)
{
    Random random(5);
    for (int round = 0; round < 200; ++round) {
        const BitPlane src =
            random_bitmap(random, random.between(1, 40), random.between(1, 150), random.between(0, 100));
        const int height = random.between(1, 60), width = random.between(1, 200);
        const ptrdiff_t stride = bytes_for(width) + random.between(0, 3);
        BitPlane dst = random_plane<1>(random, height, width, stride);
        ASSERT_EQ(scale_bitmap_bilinear(src, dst), 0);
        ASSERT_TRUE(same_pixels(with_padding(dst), with_padding(naive_bilinear(src, height, width, stride))))
            << src.height << " x " << src.width << " to " << height << " x " << width;
    }
}

}  // namespace
}  // namespace talmir::test

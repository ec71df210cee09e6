/*
 * Compares word-wise row and bitmap operations with answers worked out one pixel or one byte at a
 * time. A RowCase supplies a random row, span and colour; its predicate `wanted` gives the
 * expected run bounds and counts. The bitmap tests vary strides and sizes and also pass one bitmap
 * as both operands, and fixed byte arrays pin down the rectangle limits. Each Random is built from
 * a constant, so a failing round can be repeated.
 */
#include <gmock/gmock.h>

#include "engine/core/morphology/neighbourhood.h"
#include "engine/core/raster/bitmap_ops.h"
#include "engine/core/raster/packing.h"
#include "engine/core/raster/row_runs.h"
#include "engine/core/raster/stt_image.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/pictures.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

/// One row without padding bytes, and a span of it.
struct RowCase {
    // The initialisers depend on the order in which the members are declared: the row needs
    // `width`, and `x1` needs `x0`. The span may be empty, since `x0` can equal `width`, but it
    // never runs backwards.
    explicit RowCase(Random& random)
        : width(random.between(1, 300)),
          row(random_bitmap(random, 1, width, 25 * random.between(0, 4), bytes_for(width))),
          x0(random.between(0, width)),
          x1(random.chance(30) ? width : random.between(x0, width)),
          colour(colour_from_code(random.between(0, 1)))
    {}

    bool wanted(int x) const
    {
        // The span is tested first, so the row isn't read at -1 or at `width`. Both neighbours of
        // the span count as unwanted, which gives a run that touches an edge its bound there.
        return x0 <= x && x < x1 && is_black(row.data, x) == (colour == Colour::black);
    }

    int width;
    BitPlane row;
    int x0, x1;
    Colour colour;
};

TEST(RowRuns, BoundsAreWherePixelsChangeInsideTheSegment)
{
    Random random(1);
    for (int round = 0; round < 2000; ++round) {
        const RowCase c(random);
        // A span of n pixels has at most n + 1 bounds, reached when wanted and unwanted pixels
        // alternate and both ends are wanted. Three pixels with the outer two wanted give four
        // bounds.
        std::vector<uint32_t> expected, bounds(c.x1 - c.x0 + 1);
        // The loop includes `x1` so that a run reaching the end of the span is closed. In the span
        // 2 to 6, wanted pixels 4 and 5 give the bounds 4 and 6.
        for (int x = c.x0; x <= c.x1; ++x) {
            if (c.wanted(x) != c.wanted(x - 1)) expected.push_back(x);
        }
        bounds.resize(get_row_runs(c.colour, c.row.data, c.x0, c.x1 - c.x0, bounds.data()));
        ASSERT_EQ(bounds, expected);
        // Bounds come in pairs, a start and an end, so there are twice as many as runs.
        ASSERT_EQ(2 * count_runs(c.colour, c.row, {c.x0, c.x1, 0, 1}), std::ssize(expected));
        ASSERT_EQ(span_has(c.row.data, c.x0, c.x1, c.colour), !expected.empty());
    }
    // A negative length must give no runs before either null pointer is used.
    EXPECT_EQ(get_row_black_runs(nullptr, 0, -3, nullptr), 0);
}

TEST(RowRuns, ALongBusyRowOnEveryTarget)
{
    Random random(3);
    const BitPlane row = random_bitmap(random, 1, 9000, 20);
    std::vector<uint32_t> expected;
    // Going from 0 to `width` inclusive relies on black_at answering white for the pixels just
    // outside the row.
    for (int x = 0; x <= row.width; ++x) {
        if (black_at(row, x, 0) != black_at(row, x - 1, 0)) expected.push_back(x);
    }
    on_every_target([&] {
        std::vector<uint32_t> bounds(row.width + 1);
        bounds.resize(get_row_black_runs(row.data, 0, row.width, bounds.data()));
        EXPECT_EQ(bounds, expected);
    });
}

TEST(Spans, PaintAndCopyTouchOnlyTheirPixels)
{
    Random random(2);
    for (int round = 0; round < 2000; ++round) {
        RowCase c(random);
        BitPlane expected = copy(c.row);
        paint_rect(expected, {c.x0, c.x1, 0, 1}, c.colour);
        // This call takes a code for the colour: 1 paints black and 2 paints white.
        fill_bit_run(c.row.data, c.x0, c.x1 - c.x0, c.colour == Colour::black ? 1 : 2);
        ASSERT_TRUE(same_pixels(with_padding(c.row), with_padding(expected)));

        const RowCase from(random);
        // The count is cut to what both rows can hold. The two starts are drawn independently, so
        // source and destination bits usually sit at different places in their bytes.
        const int n = std::min(c.x1 - c.x0, from.width - from.x0);
        for (int i = 0; i < n; ++i) set_pixel(expected, c.x0 + i, 0, is_black(from.row.data, from.x0 + i));
        copy_span(c.row.data, c.x0, from.row.data, from.x0, n);
        ASSERT_TRUE(same_pixels(with_padding(c.row), with_padding(expected)));
    }
}

TEST(Spans, CountsPacksAndExpandsOnEveryTarget)
{
    on_every_target([] {
        // The generator is made inside the lambda so that each target sees the same cases.
        Random random(3);
        for (int round = 0; round < 300; ++round) {
            RowCase c(random);
            c.colour = Colour::black;
            int black = 0;
            for (int x = 0; x < c.width; ++x) black += c.wanted(x);
            ASSERT_EQ(count_span(c.row.data, c.x0, c.x1), black);

            GreyPlane grey = random_plane<8>(random, 1, c.width, c.width);
            const GreyPlane limits = random_plane<8>(random, 1, c.width, c.width);
            // Limits below 0 and above 255 cover the cases where no sample or every sample is
            // below the limit.
            const int limit = random.between(-20, 280);
            BitPlane each = copy(c.row), uniform = copy(c.row);
            pack_below(grey.data, c.width, limits.data, each.data);
            pack_below(grey.data, c.width, limit, uniform.data);
            // The loop runs to the end of the last byte, because the spare bits there must come
            // out white. With 13 pixels in two bytes, bits 13 to 15 are checked too.
            for (int x = 0; x < 8 * each.stride; ++x) {
                ASSERT_EQ(is_black(each.data, x), x < c.width && grey.data[x] < limits.data[x]);
                ASSERT_EQ(is_black(uniform.data, x), x < c.width && grey.data[x] < limit);
            }

            expand_bits(c.row.data, c.width, 7, 200, grey.data);
            for (int x = 0; x < c.width; ++x) ASSERT_EQ(grey.data[x], is_black(c.row.data, x) ? 7 : 200);
        }
    });
}

TEST(BitmapOps, CombineEveryByteOfTheRows)
{
    // Each operation is paired with its formula for a single byte. Inverting has no second
    // operand, so a small lambda gives it the common signature.
    const std::pair<void (*)(Bitmap, ConstBitmap), int (*)(int, int)> cases[] = {
        {bitmap_and, [](int a, int b) { return a & b; }},
        {bitmap_andnot_words, [](int a, int b) { return a & ~b; }},
        {bitmap_or, [](int a, int b) { return a | b; }},
        {bitmap_xor, [](int a, int b) { return a ^ b; }},
        {[](Bitmap dst, ConstBitmap) { bitmap_invert(dst); }, [](int a, int) { return 255 - a; }},
    };
    Random random(4);
    // Nine pixels fill two of the five bytes in a row, and the padding is combined as well. The 95
    // bytes in total leave a remainder after whole words.
    const BitPlane a = random_plane<1>(random, 19, 9, 5), b = random_plane<1>(random, 19, 9, 5);
    for (const auto& [operation, formula] : cases) {
        BitPlane result = copy(a), aliased = copy(a);
        operation(result, b);
        // With one bitmap as both operands, xor and and-not must clear it, while and and or must
        // leave it as it was.
        operation(aliased, aliased);
        for (size_t i = 0; i < a.size_bytes(); ++i) {
            ASSERT_EQ(result.data[i], formula(a.data[i], b.data[i]));
            ASSERT_EQ(aliased.data[i], formula(a.data[i], a.data[i]));
        }
    }
}

TEST(BitmapOps, RowsOfOtherLengthsCombineTheBytesThatHoldPixels)
{
    const std::pair<void (*)(Bitmap, ConstBitmap), int (*)(int, int)> cases[] = {
        {bitmap_and_strided, [](int a, int b) { return a & b; }},
        {bitmap_andnot_strided, [](int a, int b) { return a & ~b; }},
        {bitmap_or_strided, [](int a, int b) { return a | b; }},
        {bitmap_xor_strided, [](int a, int b) { return a ^ b; }},
    };
    Random random(6);
    for (int round = 0; round < 40; ++round) {
        const int height = random.between(1, 9), width = random.between(1, 90);
        const ptrdiff_t tight = bytes_for(width), strides[] = {tight, tight + 3, 8 * tight, 64 * tight};
        // Either may be the longer or the tighter one, and `dst` may have more rows and pixels.
        const BitPlane src = random_plane<1>(random, height, width, strides[random.between(0, 3)]);
        // Only odd rounds make `dst` wider than `src`; even rounds keep the widths equal.
        const int dst_width = width + random.between(0, 20) * (round % 2);
        const BitPlane dst = random_plane<1>(random, height + random.between(0, 2), dst_width,
                                             std::max(strides[random.between(0, 3)], bytes_for(dst_width)));
        for (const auto& [operation, formula] : cases) {
            BitPlane result = copy(dst), aliased = copy(dst);
            operation(result, src);
            operation(aliased, aliased);
            for (int y = 0; y < dst.height; ++y) {
                for (int i = 0; i < dst.stride; ++i) {
                    const uint8_t old = dst.row(y)[i];
                    // Whole bytes are combined, not single pixels. A source of 10 pixels changes
                    // 16 bits of each row it has, and later bytes and rows keep their old value.
                    const bool combined = y < src.height && i < tight;
                    ASSERT_EQ(result.row(y)[i], combined ? formula(old, src.row(y)[i]) : old);
                    // Here the bitmap is its own source, so its own row length sets the limit
                    // instead of `tight`.
                    ASSERT_EQ(aliased.row(y)[i], i < dst.row_bytes() ? formula(old, old) : old);
                }
            }
        }
    }
}

TEST(BitmapOps, RectanglesStridesAndSwaps)
{
    uint8_t black[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xC0, 0x01}, bytes[6] = {};
    const Bitmap src{black, 2, 9, 3}, dst{bytes, 2, 9, 3};
    // Padding counts too: 24 bits in the first row and 8 + 2 + 1 in the second make 35, though
    // only 18 of them are pixels.
    EXPECT_EQ(count_black_bits(src), 35);
    // A rectangle may pass the width of 9 as long as it stays within the 24 bits of a row. Columns
    // 3 to 11 hold 9 black bits in the first row and 7 in the second.
    EXPECT_EQ(count_black_bits_rect(src, {3, 12, 0, 2}), 16);
    EXPECT_EQ(count_black_bits_rect(src, {5, 3, 0, 2}), 0);
    // These pass the last bit of the row, the left edge and the last row in turn.
    for (const Rect outside : {Rect{0, 25, 0, 1}, Rect{-1, 4, 0, 1}, Rect{0, 4, 0, 3}}) {
        EXPECT_EQ(count_black_bits_rect(src, outside), -1);
        EXPECT_EQ(bitmap_or_rect(dst, src, outside), -1);
    }
    EXPECT_EQ(bitmap_or_rect(dst, src, {6, 17, 0, 2}), 0);
    EXPECT_THAT(bytes, testing::ElementsAre(0x03, 0xFF, 0x80, 0x03, 0xC0, 0));
    bitmap_or_strided(dst, {black + 4, 2, 8, 1});
    EXPECT_THAT(bytes, testing::ElementsAre(0xC3, 0xFF, 0x80, 0x03, 0xC0, 0));
    // Only the first four bytes form a whole word and are reversed; the last two stay. The
    // following call has a negative row count and must change nothing.
    swap_bitmap_words(dst);
    swap_bitmap_words(dst.rows(0, -2));
    EXPECT_THAT(bytes, testing::ElementsAre(0x03, 0x80, 0xFF, 0xC3, 0xC0, 0));
}

TEST(Neighbourhood, EachWordHoldsItsNeighbourAlsoInPlace)
{
    using N = Neighbourhood;
    // The members are listed row by row, so the index gives the offset. Index 5 is `e`: 5 % 3 - 1
    // is one column to the right and 5 / 3 - 1 is the same row.
    Word N::*const places[] = {&N::nw, &N::n, &N::ne, &N::w, &N::centre, &N::e, &N::sw, &N::s, &N::se};
    Random random(5);
    for (int round = 0; round < 450; ++round) {
        const int place = round % 9;
        const Colour outside = colour_from_code(random.between(0, 1));
        const BitPlane src = random_plane<1>(random, random.between(1, 5), random.between(1, 200));
        BitPlane expected = copy(src), result = copy(src);
        for (int y = 0; y < src.height; ++y) {
            for (int x = 0; x < src.width; ++x) {
                const int nx = x + place % 3 - 1, ny = y + place / 3 - 1;
                set_pixel(expected, x, y,
                          src.bounds().contains(nx, ny) ? black_at(src, nx, ny) : outside == Colour::black);
            }
        }
        // Even rounds read and write the same bitmap, so a row's old pixels must still be known
        // after it has been overwritten. As 9 is odd, each place is tried both ways.
        map_3x3(
            round % 2 ? src.view() : result.view(), result,
            [&](const N& pixels) { return pixels.*places[place]; }, outside);
        ASSERT_TRUE(same_pixels(with_padding(result), with_padding(expected)));
    }
}

TEST(SttImage, IsWhiteOrNotMadeAtAll)
{
    boost::shared_ptr<stt_image> image;
    const stt_image* made = make_stt_image(image, 3, 20, 4, 300);
    ASSERT_EQ(made, image.get());
    EXPECT_TRUE(same_pixels(made->view(), BitPlane::filled(3, 20, 0)));
    EXPECT_EQ(made->resolution, 300);

    EXPECT_EQ(make_stt_image(image, 65536, 8, 1, 300), nullptr);
    const AllocationProbe no_pixels(1, 1);
    EXPECT_EQ(make_stt_image(image, 3, 20, 4, 300), nullptr);
    // A failed call returns null but leaves the earlier image in the pointer. `made` doesn't own
    // the image and would dangle if `image` were reset.
    EXPECT_EQ(image.get(), made);
}

}  // namespace
}  // namespace talmir::test

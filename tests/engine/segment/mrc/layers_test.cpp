/*
 * Checks how a page and its mask are split into a foreground and a background layer, how layers
 * are smoothed, and how they are put together again. Model recomputes both layers pixel by pixel:
 * it averages the pixels that belong to a layer, spreads their colours into the holes, and scales
 * the result to the layer's size. Much of this works in place, where a filled pixel feeds the
 * next, so the order of the visits is part of the expected result. check_random_layers compares
 * Model with the engine, and check_recomposition does the same for the way back with a
 * nearest-pixel rule.
 */
#include "engine/segment/mrc/layers/layers.h"

#include "engine/geometry/planes/conversions.h"
#include "engine/segment/mrc/layers/smoothing.h"
#include "engine/segment/mrc/recomposition.h"
#include "tests/support/pictures.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

/// A bitmap from a rule for each pixel.
template <class Rule>
BitPlane bits_where(int height, int width, Rule black)
{
    BitPlane bits = BitPlane::filled(height, width, 0);
    for (int i = 0; i < height * width; ++i) {
        set_pixel(bits, i % width, i / width, black(i % width, i / width));
    }
    return bits;
}

// A pixel turns black if its 3 by 3 neighbourhood holds a black one. Row padding is looked at too,
// so a black bit just past the last column spreads into that column.
BitPlane dilated(ConstBitmap bits)
{
    return bits_where(bits.height, bits.width, [&](int x, int y) {
        bool any = false;
        for (int i = 0; i < 9; ++i) any |= black_at(with_padding(bits), x - 1 + i % 3, y - 1 + i / 3);
        return any;
    });
}

/// The layers, pixel by pixel.
template <int N>
struct Model {
    using Image = Plane<8 * N>;

    // Writes the bytes in one run, which relies on the rows of a new Image following each other
    // without gaps.
    template <class Value>
    static Image image_of(int height, int width, Value value)
    {
        Image image(height, width);
        for (int i = 0; i < height * width * N; ++i) {
            image.data[i] = value(i / N % width, i / N / width, i % N);
        }
        return image;
    }

    static uint8_t* at(const Image& image, int x, int y) { return image.row(y) + N * x; }

    // Stores the truncated mean of the pixels that `counts` accepts in the clipped window. If
    // there are none, the pixel keeps its value and the result is false. The sums are complete
    // before the write, so the pixel may lie in the same image.
    template <class Counts>
    static bool take_mean(uint8_t* pixel, const Image& image, Rect window, Counts counts)
    {
        window = intersected(window, image.bounds());
        int sums[N] = {}, count = 0;
        for (int y = window.y0; y < window.y1; ++y) {
            for (int x = window.x0; x < window.x1; ++x) {
                if (!counts(x, y)) continue;
                ++count;
                for (int c = 0; c < N; ++c) sums[c] += at(image, x, y)[c];
            }
        }
        for (int c = 0; c < N && count; ++c) pixel[c] = sums[c] / count;
        return count;
    }

    // The window is 5 by 5, but the last row of the image never contributes: in an image of 10
    // rows, row 8 draws on rows 6 to 8 only. An image of a single row therefore fills nothing.
    template <class Counts>
    static bool fill_pixel(const Image& image, int x, int y, Counts counts)
    {
        return take_mean(at(image, x, y), image, {x - 2, x + 3, y - 2, std::min(y + 3, image.height - 1)},
                         counts);
    }

    // Visits the pixels in reading order and then in reverse, so that what is filled on the way
    // down can reach the holes above and to the left on the way back.
    template <class Visit>
    static void there_and_back(const Image& image, Visit visit)
    {
        const int pixels = image.height * image.width;
        for (int i = 0; i < pixels; ++i) visit(i % image.width, i / image.width, false);
        for (int i = pixels - 1; i >= 0; --i) visit(i % image.width, i / image.width, true);
    }

    // A hole is a pixel with 255 in all channels, but a source needs less than 255 in its first
    // channel and must not lie in the last column. A pixel with 255 in the first channel alone is
    // thus neither filled nor used. Filled pixels fall below 255 there and serve the later ones.
    static void fill_white(const Image& image)
    {
        there_and_back(image, [&](int x, int y, bool) {
            if (std::count(at(image, x, y), at(image, x + 1, y), 255) < N) return;
            fill_pixel(image, x, y,
                       [&](int u, int v) { return u < image.width - 1 && *at(image, u, v) < 255; });
        });
    }

    // Takes truncated means of 2 by 2 pixels; an odd last row or column is dropped.
    static Image reduced(const Image& src)
    {
        return image_of(src.height / 2, src.width / 2, [&](int x, int y, int c) {
            const uint8_t *top = at(src, 2 * x, 2 * y), *bottom = top + src.stride;
            return (top[c] + top[c + N] + bottom[c] + bottom[c + N]) / 4;
        });
    }

    // Interpolates with 11 fractional bits in each direction, so the product is divided by 2048 *
    // 2048 at the end. From 3 columns to 2 the step is 3072, and column 1 lies halfway between
    // source columns 1 and 2. The neighbour past the edge is clamped to the last row or column.
    static Image rescaled(const Image& src, int height, int width)
    {
        return image_of(height, width, [&](int x, int y, int c) {
            const int sx = x * (src.width * 2048 / width), sy = y * (src.height * 2048 / height);
            const auto across = [&](int row) {
                const int a = at(src, sx / 2048, row)[c];
                return a * 2048 + sx % 2048 * (at(src, std::min(sx / 2048 + 1, src.width - 1), row)[c] - a);
            };
            const int top = across(sy / 2048), bottom = across(std::min(sy / 2048 + 1, src.height - 1));
            return (top * 2048 + sy % 2048 * (bottom - top)) / 4194304;
        });
    }

    // Halves once more if the layer is at most a quarter of the page both ways. A page of 40 by 40
    // gives a layer of 10 by 10 from the quarter, but one of 11 by 10 from the half. Layers have
    // at least one pixel, so this needs a page of at least 4 by 4 and the quarter is never empty.
    static Image fitted(const Image& half, Rect page, int height, int width)
    {
        if (height > page.height() / 4 || width > page.width() / 4) return rescaled(half, height, width);
        return rescaled(reduced(half), height, width);
    }

    static Image foreground(const Image& page, ConstBitmap mask, int height, int width)
    {
        const Image half = Image::filled(std::max(page.height / 2, 1), std::max(page.width / 2, 1), 255);
        const auto masked = [&](int x, int y) { return black_at(mask, x, y); };
        // A half-size pixel is known if the mask is black somewhere in its 2 by 2 block. Its
        // colour is the mean of the masked pixels in the 6 by 6 window around that block.
        BitPlane known = bits_where(half.height, half.width, [&](int x, int y) {
            x *= 2, y *= 2;
            return (masked(x, y) || masked(x + 1, y) || masked(x, y + 1) || masked(x + 1, y + 1)) &&
                   take_mean(at(half, x / 2, y / 2), page, {x - 2, x + 4, y - 2, y + 4}, masked);
        });
        const auto is_known = [&](int x, int y) { return black_at(known, x, y); };
        // Each ring is filled only from pixels known before it began, since `known` changes after
        // the pass. Ring pixels without a source stay white but count as known from then on.
        for (int ring = 0; ring < 2; ++ring) {
            BitPlane grown = dilated(known);
            there_and_back(half, [&](int x, int y, bool back) {
                if (!back && black_at(grown, x, y) && !is_known(x, y)) fill_pixel(half, x, y, is_known);
            });
            known = std::move(grown);
        }
        // Now each filled pixel becomes known at once, so colours travel across the layer within a
        // pass. On the way back even a pixel that found no source is marked, and its white then
        // counts for those after it.
        there_and_back(half, [&](int x, int y, bool back) {
            if (!is_known(x, y) && (fill_pixel(half, x, y, is_known) || back)) set_black(known.row(y), x);
        });
        return fitted(half, page.bounds(), height, width);
    }

    static Image background(const Image& page, ConstBitmap mask, int height, int width)
    {
        const BitPlane covered = dilated(mask);
        // Pixels under the widened mask become holes marked with 255, and visible ones are capped
        // at 254 so that white paper is not taken for a hole.
        const auto inpainted = [&](const Image& plane) {
            Image marked = image_of(plane.height, plane.width, [&](int x, int y, int c) {
                const int row = y * (page.height * 2048 / plane.height) / 2048;
                const int column = x * (page.width * 2048 / plane.width) / 2048;
                const bool hidden = black_at(covered, column, row) || black_at(covered, column + 1, row);
                return hidden ? 255 : std::min<int>(at(plane, x, y)[c], 254);
            });
            fill_white(marked);
            return marked;
        };
        // Layers smaller than half the page both ways are filled at half size and scaled
        // afterwards; the others reach their final size first and have their holes filled there.
        if (height < page.height / 2 && width < page.width / 2) {
            return fitted(inpainted(reduced(page)), page.bounds(), height, width);
        }
        const bool half = height == page.height / 2 && width == page.width / 2;
        return inpainted(half ? reduced(page) : rescaled(page, height, width));
    }
};

template <int N>
void check_random_layers(Random& random, int round)
{
    const int height = random.between(1, round % 5 ? 44 : 4), width = random.between(1, round % 7 ? 290 : 6);
    const auto page = Model<N>::image_of(height, width, [&](int, int, int) {
        return round % 4 == 0 && random.chance(90) ? 255 : random.byte();
    });
    const BitPlane mask = round % 3 ? random_shapes(random, height, width, word_stride(width))
                                    : BitPlane::filled(height, width, random.chance(20) ? 255 : 0);
    // A few single pixels keep some masks of the plain rounds from being entirely black or white.
    for (int n = random.between(0, 3); n > 0; --n) {
        set_black(mask.row(random.between(0, height - 1)), random.between(0, width - 1));
    }

    const auto random_layer = [&] {
        const int divisor = random.between(1, 6);
        if (divisor == 6) return Plane<8 * N>(random.between(1, height), random.between(1, width));
        return Plane<8 * N>(std::max(height / divisor, 1), std::max(width / divisor, 1));
    };
    const auto foreground = random_layer(), background = random_layer();
    ASSERT_EQ(mrc_build_layers<N>({}, true, page, mask, foreground, background), 0);
    ASSERT_TRUE(
        same_pixels(foreground, Model<N>::foreground(page, mask, foreground.height, foreground.width)));
    ASSERT_TRUE(
        same_pixels(background, Model<N>::background(page, mask, background.height, background.width)));

    // Painted components, some of which have 255 in their first channel alone.
    const auto painted = Model<N>::image_of(height, width, [&](int x, int y, int c) {
        return black_at(mask, x, y) && (c > 0 || x % 5 > 0) ? random.byte() : 255;
    });
    const auto expected = copy(painted);
    Model<N>::fill_white(expected);
    // With false the foreground is not built from the page: the painted layer passed in has its
    // holes filled in place.
    ASSERT_EQ(mrc_build_layers<N>({}, false, page, mask, painted, background), 0);
    ASSERT_TRUE(same_pixels(painted, expected));
}

TEST(MrcLayers, MatchThePixelwiseModelOnEveryTarget)
{
    Random random(1);
    on_every_target([&] {
        // An ASSERT in a helper leaves only that helper, so the loop itself has to stop after a
        // failure.
        for (int round = 0; round < 70 && !HasFailure(); ++round) {
            SCOPED_TRACE(round);
            check_random_layers<1>(random, round);
            check_random_layers<3>(random, round);
        }
    });
}

TEST(MrcLayers, SmoothingTruncatesEachDirectionAndKeepsTheEnds)
{
    std::vector<uint8_t> spot{0, 0, 0, 0, 0, 103, 0, 8, 0, 0, 0, 40}, line{10, 50, 11};
    mrc_smooth_layer(1, Grey{spot.data(), 3, 4, 4});
    // The weights are 1, 2, 1 over 4, truncated after each direction. The 103 becomes 206 / 4 = 51
    // across and 102 / 4 = 25 down; the 0 beside it becomes 111 / 4 = 27 and then (54 + 10) / 4 =
    // 16. The ends of a row or column stay as they are in that direction.
    EXPECT_EQ(spot, (std::vector<uint8_t>{0, 0, 0, 0, 0, 25, 16, 14, 0, 0, 10, 40}));
    mrc_smooth_layer(1, Grey{line.data(), 3, 1, 1});
    // The column pass turns 50 into 121 / 4 = 30, and the row pass turns that into 81 / 4 = 20.
    mrc_smooth_layer(1, Grey{line.data(), 1, 3, 3});
    EXPECT_EQ(line, (std::vector<uint8_t>{10, 20, 11}));
}

TEST(MrcLayers, AColourForegroundIsSmoothedInBrightnessOnly)
{
    Random random(2);
    const RgbPlane page = random_plane<24>(random, 12, 20), expected(6, 10), smoothed(6, 10);
    const BitPlane mask = random_bitmap(random, 12, 20, 50);
    const GreyPlane y(6, 10), cr(6, 10), cb(6, 10);
    // The first argument is the number of smoothing passes. The expected layer starts without any
    // and gets two on its brightness plane, so it includes the losses of converting to YCbCr and
    // back.
    mrc_foreground_layer<3>(0, page, mask, expected);
    rgb_to_ycbcr_planes(expected, y, cr, cb);
    for (int pass = 0; pass < 2; ++pass) smooth_121(y, GreyPlane(6, 10));
    ycbcr_planes_to_rgb(y, cr, cb, expected);

    mrc_foreground_layer<3>(2, page, mask, smoothed);
    EXPECT_TRUE(same_pixels(smoothed, expected));
}

template <int N>
void check_recomposition(Random& random, int type)
{
    const auto random_layer = [&] {
        return Model<N>::image_of(random.between(1, 30), random.between(1, 90),
                                  [&](int, int, int) { return random.byte(); });
    };
    const auto foreground = random_layer(), background = random_layer(), page = random_layer();
    const BitPlane mask = random_bitmap(random, page.height, page.width, 40);
    const auto expected = Model<N>::image_of(page.height, page.width, [&](int x, int y, int c) {
        const auto& layer = black_at(mask, x, y) ? foreground : background;
        // The nearest layer pixel is found by truncation: on a page 10 wide, column 9 reads column
        // 27 / 10 = 2 of a layer 3 wide.
        return Model<N>::at(layer, x * layer.width / page.width, y * layer.height / page.height)[c];
    });
    ASSERT_EQ(mrc_recompose(type, mask.data, mask.height, mask.width, mask.stride, foreground.data,
                            foreground.height, foreground.width, background.data, background.height,
                            background.width, page.data),
              0);
    ASSERT_TRUE(same_pixels(page, expected));
}

TEST(MrcRecompose, TakesEachPixelFromTheLayerThatTheMaskNames)
{
    Random random(3);
    for (int round = 0; round < 30; ++round) {
        check_recomposition<1>(random, 1);
        check_recomposition<3>(random, 2 + round % 3);
    }
}

TEST(MrcRecompose, FormsPositionsIn64Bits)
{
    Random random(4);
    const int width = 70000;
    // The last position needs 69999 * 70000, about 4.9 billion, which overflows even 32 unsigned
    // bits. Both layers are the same, so the mask has no influence.
    const GreyPlane layer = random_plane<8>(random, 1, width), page(1, width);
    mrc_recompose_grey(random_bitmap(random, 1, width, 50), layer, layer, page);
    EXPECT_TRUE(same_pixels(page, layer));
}

TEST(MrcRecompose, ChecksItsArgumentsUnlessTheMaskIsEmpty)
{
    uint8_t in[9] = {}, out[9];
    // A height of -1 or a width of 0 counts as empty before the null pointers are looked at,
    // whereas a width of -9 is refused below.
    EXPECT_EQ(mrc_recompose(1, nullptr, -1, 9, 0, nullptr, 0, 0, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(mrc_recompose(1, nullptr, 1, 0, 0, nullptr, 0, 0, nullptr, 0, 0, nullptr), 0);
    // Nine pixels need two bytes of mask, so the same call with a stride of 1 fails.
    EXPECT_EQ(mrc_recompose(1, in, 1, 9, 2, in, 1, 1, in, 1, 1, out), 0);
    EXPECT_EQ(mrc_recompose(1, in, 1, 9, 1, in, 1, 1, in, 1, 1, out), -1);
    EXPECT_EQ(mrc_recompose(1, in, 1, -9, 2, in, 1, 1, in, 1, 1, out), -1);
    EXPECT_EQ(mrc_recompose(1, in, 1, 9, 2, in, 0, 1, in, 1, 1, out), -1);
    EXPECT_EQ(mrc_recompose(1, in, 1, 9, 2, in, 1, 1, nullptr, 1, 1, out), -1);
    EXPECT_EQ(mrc_recompose(1, in, 1, 9, 2, in, 1, 1, in, 1, 1, nullptr), -1);
}

}  // namespace
}  // namespace talmir::test

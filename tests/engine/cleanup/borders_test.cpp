/*
 * Checks the removal of borders from bitonal, grey and colour pages through the library's C
 * functions, mostly against slow models. The models grow a border inwards from the page edges by
 * sweeps in a fixed order and number. That order is part of the expected result, since a winding
 * border may need more sweeps than are made. Several calls paint the page they are given, so
 * expected pages are copied or built before the call. The last tests cover finding and replacing a
 * border colour.
 */
#include <gmock/gmock.h>

#include "engine/cleanup/borders/dark_border.h"
#include "talmir.h"
#include "tests/engine/cleanup/models.h"
#include "tests/support/targets.h"

namespace talmir::test {
namespace {

// Each row is walked to the right and back, looking at the neighbours beside it and the three in
// the row swept before. Places outside the page count as border, which is how the edges start it.
// Marks from the way down serve the way up, but what would need a third sweep stays out.
BitPlane linked_to_edges(ConstBitmap page)
{
    BitPlane border = BitPlane::filled(page.height, page.width, 0);
    const auto sweep_row = [&](int y, int before) {
        const auto is_border = [&](int x, int at) {
            return !page.bounds().contains(x, at) || black_at(border, x, at);
        };
        for (int n = 0; n < 2 * page.width; ++n) {
            // For a width of 3 the walk visits 0, 1, 2, 2, 1, 0.
            const int x = n < page.width ? n : 2 * page.width - 1 - n;
            const bool linked = is_border(x - 1, y) || is_border(x + 1, y) || is_border(x - 1, before) ||
                                is_border(x, before) || is_border(x + 1, before);
            if (linked && black_at(page, x, y)) set_pixel(border, x, y, true);
        }
    };
    for (int y = 0; y < page.height; ++y) sweep_row(y, y - 1);
    for (int y = page.height - 1; y >= 0; --y) sweep_row(y, y + 1);
    return border;
}

TEST(BitonalBorder, IsWhatOneSweepDownAndOneUpReach)
{
    Random random(1);
    for (int round = 0; round < 150; ++round) {
        const BitPlane page = random_page(random, round);
        // The output starts as noise, so bytes that the call fails to write show up in the
        // comparison.
        const BitPlane cropped = random_plane<1>(random, page.height, page.width, page.stride);
        const int colour = round % 3;
        ASSERT_EQ(cropbmp(colour, PAGE_ARGUMENTS(page), cropped.data), 0);
        // With colour 0 the black border is taken away; otherwise the white border is found on the
        // inverted page and filled with black.
        const BitPlane expected =
            colour ? either(page, linked_to_edges(inverted(page))) : without(page, linked_to_edges(page));
        ASSERT_TRUE(same_bytes(cropped, expected)) << "round " << round;
    }
}

// `row` and `column` count from the corner where the sweep starts, so a backward sweep takes its
// seeds from the bottom and right edges. Seeds need just a grey below `dark`. Other pixels need a
// marked neighbour among the three already passed, a grey below `grow`, and a small step to each
// of those three, marked or not.
void sweep(ConstGrey page, Bitmap mask, BorderThresholds limits, int step)
{
    for (int row = 0; row < page.height; ++row) {
        for (int column = 0; column < page.width; ++column) {
            const int y = step > 0 ? row : page.height - 1 - row,
                      x = step > 0 ? column : page.width - 1 - column;
            const int grey = page.row(y)[x];
            bool reached = false, smooth = grey < limits.grow;
            for (const Pixel p : {Pixel{x - step, y}, {x, y - step}, {x - step, y - step}}) {
                if (!page.bounds().contains(p.x, p.y)) continue;
                reached |= black_at(mask, p.x, p.y);
                smooth &= std::abs(grey - page.row(p.y)[p.x]) < limits.max_step;
            }
            if ((reached && smooth) || ((row == 0 || column == 0) && grey < limits.dark)) {
                set_pixel(mask, x, y, true);
            }
        }
    }
}

BitPlane painted_area(ConstGrey page, BorderThresholds limits)
{
    const BitPlane mask = BitPlane::filled(page.height, page.width, 0);
    // The mask is kept between sweeps, so the third carries on from what the backward one found.
    for (const int step : {1, -1, 1}) sweep(page, mask, limits, step);
    const BitPlane wide = grown(mask, 8);
    // The ends are exclusive: the frame painted in any case is 8 pixels wide at the left and top,
    // but 9 at the right and bottom.
    const Rect inside{8, page.width - 9, 8, page.height - 9};
    return redrawn(wide, [&](int x, int y) { return black_at(wide, x, y) || !inside.contains(x, y); });
}

ContentBounds content_of(ConstBitmap painted)
{
    // The bounds start inside out and are inclusive, so the first pixel seen sets both ends.
    Rect seen{INT_MAX, -1, INT_MAX, -1};
    for (int y = 0; y < painted.height; ++y) {
        for (int x = 0; x < painted.width; ++x) {
            // A single unpainted pixel widens the columns, but its row counts just when a whole
            // byte of the mask is unpainted. INT_MAX and -1 leave the rows as they were.
            if (!black_at(painted, x, y)) seen = united(seen, {x, x, INT_MAX, -1});
            if (painted.row(y)[x / 8] == 0) seen = united(seen, {x, x, y, y});
        }
    }
    // Without one such byte the answer is a spot in the middle of the page, even if columns were
    // seen.
    if (seen.y1 < 0) {
        return {painted.width / 2, painted.width / 2 + 1, painted.height / 2, painted.height / 2 + 1};
    }
    return {seen.x0, seen.x1, seen.y0, seen.y1};
}

// `width` is in pixels, while the plane's own width and stride are in bytes. The call paints
// `bytes` itself.
ContentBounds crop(Grey bytes, int type, int width, BorderThresholds limits)
{
    uint32_t x0 = 0, x1 = 0, y1 = 0;
    int32_t y0 = 0;
    EXPECT_EQ(cropimg(bytes.data, type, bytes.height, width, bytes.stride, limits.dark, limits.grow,
                      limits.max_step, &x0, &x1, &y0, &y1),
              0);
    return {int(x0), int(x1), y0, int(y1)};
}

TEST(DarkBorder, GrowsFromTheEdgesOfEveryKindOfPage)
{
    Random random(2);
    for (int round = 0; round < 80; ++round) {
        const int type = 1 + round % 4, height = random.between(24, 70),
                  width = round < 8 ? 127 + round / 2 : random.between(24, 200);
        // Types 2 and 3 hold the same three colours in opposite order; type 4 has a leading byte
        // that is no colour and must survive the painting.
        const ColourLayout layouts[] = {{1, 0, 0, 0}, {3, 2, 1, 0}, {3, 0, 1, 2}, {4, 1, 2, 3}};
        const ColourLayout layout = layouts[type - 1];
        const BitPlane dark = random_shapes(random, height, width);
        const GreyPlane page = random_plane<8>(random, height, width * layout.size), grey(height, width);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t* pixel = page.row(y) + x * layout.size;
                for (const int c : {layout.red, layout.green, layout.blue}) {
                    // Dark shapes get 40 to 70 and the rest 180 to 210. The limits drawn below cut
                    // through the dark range, so some dark pixels seed, some just grow, and some
                    // stop the growth by a step that is too large.
                    pixel[c] = random.between(0, 30) + (black_at(dark, x, y) ? 40 : 180);
                }
                // The weights add up to 1000, so on a grey page, where the three offsets are the
                // same, the value comes out unchanged.
                grey.row(y)[x] =
                    (299 * pixel[layout.red] + 587 * pixel[layout.green] + 114 * pixel[layout.blue]) / 1000;
            }
        }
        const BorderThresholds limits{random.between(40, 50), random.between(55, 90), random.between(10, 30)};
        const BitPlane painted = painted_area(grey, limits);
        const GreyPlane expected = copy(page);
        for (int y = 0; y < height; ++y) {
            for (int i = 0; i < page.width; ++i) {
                if (black_at(painted, i / layout.size, y) && (type != 4 || i % 4 != 0)) {
                    expected.row(y)[i] = 255;
                }
            }
        }
        ASSERT_EQ(crop(page, type, width, limits), content_of(painted)) << "round " << round;
        ASSERT_TRUE(same_pixels(page, expected)) << "round " << round;
    }
}

TEST(DarkBorder, SmallWhiteAndBlackPages)
{
    const GreyPlane small = GreyPlane::filled(23, 40, 0);
    // A page 23 pixels high comes back whole and unpainted, though it is black.
    EXPECT_EQ(crop(small, 1, 40, {60, 200, 30}), (ContentBounds{0, 40, 0, 23}));
    EXPECT_TRUE(same_pixels(small, GreyPlane::filled(23, 40, 0)));
    EXPECT_EQ(crop(GreyPlane::filled(100, 100, 255), 1, 100, {60, 200, 30}), (ContentBounds{8, 90, 8, 90}));
    EXPECT_EQ(crop(GreyPlane::filled(60, 100, 0), 1, 100, {60, 200, 30}), (ContentBounds{50, 51, 30, 31}));
    // No grey lies below -1, so nothing seeds and even a black page loses just its frame. Rows end
    // at 60 - 9 - 1 = 50.
    EXPECT_EQ(crop(GreyPlane::filled(60, 100, 0), 1, 100, {-1, 200, 30}), (ContentBounds{8, 90, 8, 50}));
}

/// `bytes` shows a page of `size` bytes a pixel. A grey page leaves out some of the walks along rows.
std::vector<uint8_t> mean_of_first_content(ConstGrey bytes, int size)
{
    const int width = bytes.width / size, skipped = size == 1;
    std::vector<int> sums(size);
    int count = 0;
    const auto walk = [&](Pixel at, Pixel step, int length) {
        for (; length > 0; --length, at = {at.x + step.x, at.y + step.y}) {
            const uint8_t* pixel = bytes.row(at.y) + at.x * size;
            // A pixel is passed over only if each of its channels is 255. The walk stops at the
            // first other pixel, and a walk that meets none adds nothing to the count.
            if (std::count(pixel, pixel + size, 255) == size) continue;
            for (int c = 0; c < size; ++c) sums[c] += pixel[c];
            ++count;
            return;
        }
    };
    // On a grey page the first and last rows have no walks along them, and the walk to the right
    // starts at column 1. One pixel can be met by several walks and then counts several times.
    for (int y = skipped; y < bytes.height - skipped; ++y) {
        walk({skipped, y}, {1, 0}, width - 2 * skipped);
        walk({width - 1, y}, {-1, 0}, width);
    }
    for (int x = 0; x < width; ++x) {
        walk({x, 0}, {0, 1}, bytes.height);
        walk({x, bytes.height - 1}, {0, -1}, bytes.height);
    }
    std::vector<uint8_t> mean;
    // A blank page gives white when grey, but 0 in each channel when in colour.
    for (const int sum : sums) mean.push_back(count ? sum / count : size == 1 ? 255 : 0);
    return mean;
}

TEST(BorderColour, IsTheMeanOfWhatTheWalksMeet)
{
    Random random(3);
    for (int round = 0; round < 200; ++round) {
        const int size = round % 2 ? 3 : 1, height = random.between(1, 12);
        const int width = random.between(1, round % 3 ? 6 : 300), stride = width + random.between(0, 3);
        const GreyPlane page = random_plane<8>(random, height, width * size, stride * size);
        fill_rows(page, 255);
        for (int n = random.between(0, 12); n > 0; --n) {
            page.row(random.between(0, height - 1))[random.between(0, page.width - 1)] = random.byte();
        }

        std::vector<uint8_t> mean(size, 7);
        ASSERT_EQ(size == 1 ? cropgrey_get(mean.data(), page.data, height, width, stride)
                            : cropcolor_get(mean.data(), page.data, height, width, stride),
                  0);
        ASSERT_EQ(mean, mean_of_first_content(page, size)) << "round " << round;
    }
}

TEST(BorderColour, ReplacesWholeMatchesWithinTheWidth)
{
    Random random(4);
    const uint8_t from[] = {1, 0, 1}, to[] = {7, 8, 9};
    on_every_target([&] {
        for (const int size : {1, 3}) {
            const int height = 3, width = 150, stride = 153;
            const GreyPlane page(height, stride * size);
            // Bytes of 0 and 1 make the sought 1, 0, 1 common, also across two pixels, where it
            // must stay. The columns from 150 to 152 are filled and compared too, so a write past
            // the width is noticed.
            std::generate_n(page.data, page.size_bytes(), [&] { return random.between(0, 1); });
            const GreyPlane expected = copy(page);
            for (int i = 0; i < height * stride; ++i) {
                uint8_t* pixel = expected.data + i * size;
                if (i % stride < width && std::equal(from, from + size, pixel)) std::copy_n(to, size, pixel);
            }
            EXPECT_EQ(size == 1 ? cropgrey_replace(from[0], to[0], page.data, height, width, stride)
                                : cropcolor_replace(from, to, page.data, height, width, stride),
                      0);
            EXPECT_TRUE(same_pixels(page, expected));
        }
    });
}

TEST(BorderColour, ANegativeSizeIsAnEmptyPage)
{
    uint8_t out[] = {7, 7, 7, 7};
    // Null data goes with sizes that leave no pixels. The results are still written: three zeros
    // for colour, 255 for grey.
    EXPECT_EQ(cropcolor_get(out, nullptr, 0x80000000, 5, 0), 0);
    EXPECT_EQ(cropgrey_get(out + 3, nullptr, 5, -1, 0), 0);
    EXPECT_THAT(out, testing::ElementsAre(0, 0, 0, 255));
    EXPECT_EQ(cropcolor_replace(out, out, nullptr, 5, 0, 0), 0);
    EXPECT_EQ(cropgrey_replace(1, 2, nullptr, -5, 5, 0), 0);
}

}  // namespace
}  // namespace talmir::test

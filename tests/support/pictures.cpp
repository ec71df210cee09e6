/*
 * Converts 1-bit images to and from text drawings, makes random ones, and compares images pixel by
 * pixel for tests. The comparisons for the three pixel formats share one template, which looks at
 * size and pixels but not at row length or padding. The random makers take their numbers from the
 * caller's generator, so their results depend on what was drawn from it before.
 */
#include "tests/support/pictures.h"

namespace talmir::test {
namespace {

// Packs a pixel into one number, first byte highest, so that one comparison covers all channels:
// bytes 1, 2, 3 give 0x010203.
template <int Bits>
uint32_t value_at(View<const uint8_t, Bits> view, int x, int y)
{
    if constexpr (Bits == 1) return is_black(view.row(y), x);
    uint32_t value = 0;
    for (int i = 0; i < Bits / 8; ++i) value = value << 8 | view.row(y)[x * (Bits / 8) + i];
    return value;
}

template <int Bits>
testing::AssertionResult compare(View<const uint8_t, Bits> actual, View<const uint8_t, Bits> expected)
{
    // Sizes must agree first, because the loops below use the bounds of actual to read both views.
    if (actual.bounds() != expected.bounds()) {
        return testing::AssertionFailure() << "the size is " << actual.width << " x " << actual.height
                                           << ", not " << expected.width << " x " << expected.height;
    }
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (value_at(actual, x, y) == value_at(expected, x, y)) continue;
            return testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") of " << actual.width << " x " << actual.height
                   << " is " << value_at(actual, x, y) << ", not " << value_at(expected, x, y);
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace

BitPlane bitmap_from(const Drawing& drawing)
{
    BitPlane bitmap = BitPlane::filled(drawing.size(), drawing.empty() ? 0 : drawing[0].size(), 0);
    for (int y = 0; y < bitmap.height; ++y) {
        // The first row sets the width: at() throws for a shorter row, and the excess of a longer
        // one is ignored.
        for (int x = 0; x < bitmap.width; ++x) set_pixel(bitmap, x, y, drawing[y].at(x) == '#');
    }
    return bitmap;
}

Drawing drawing_of(ConstBitmap bitmap)
{
    Drawing drawing(bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) drawing[y] += black_at(bitmap, x, y) ? '#' : '.';
    }
    return drawing;
}

void paint_rect(Bitmap bitmap, Rect rect, Colour colour)
{
    for (int y = rect.y0; y < rect.y1; ++y) {
        for (int x = rect.x0; x < rect.x1; ++x) set_pixel(bitmap, x, y, colour == Colour::black);
    }
}

BitPlane random_bitmap(Random& random, int height, int width, int percent, ptrdiff_t stride)
{
    // The loop below sets pixels within the width only, so the padding keeps what random_plane put
    // there.
    BitPlane bitmap = random_plane<1>(random, height, width, stride);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) set_pixel(bitmap, x, y, random.chance(percent));
    }
    return bitmap;
}

BitPlane random_shapes(Random& random, int height, int width, ptrdiff_t stride)
{
    BitPlane bitmap = random_bitmap(random, height, width, random.between(0, 12), stride);
    for (int n = random.between(1, 4 + height * width / 150); n > 0; --n) {
        const Rect place = random_rect(random, bitmap.bounds());
        const int widest = random.chance(15) ? width : 9;
        const int tallest = random.chance(15) ? height : 9;
        // Only the far corner matters. Cutting place with it keeps the near corner and limits most
        // shapes to 9 pixels a side, while some may span the image. White shapes cut holes and
        // notches into earlier black ones.
        const Rect size{0, place.x0 + random.between(0, widest), 0, place.y0 + random.between(0, tallest)};
        paint_rect(bitmap, intersected(place, size), random.chance(65) ? Colour::black : Colour::white);
    }
    return bitmap;
}

Rect random_rect(Random& random, Rect bounds)
{
    const int x0 = random.between(bounds.x0, bounds.x1);
    const int y0 = random.between(bounds.y0, bounds.y1);
    // Each far side is drawn from the near one onwards, so a rectangle can be empty but never
    // reversed.
    return {x0, random.between(x0, bounds.x1), y0, random.between(y0, bounds.y1)};
}

testing::AssertionResult same_pixels(ConstBitmap actual, ConstBitmap expected)
{
    return compare(actual, expected);
}

testing::AssertionResult same_pixels(ConstGrey actual, ConstGrey expected)
{
    return compare(actual, expected);
}

testing::AssertionResult same_pixels(ConstRgb actual, ConstRgb expected)
{
    return compare(actual, expected);
}

}  // namespace talmir::test

// Googletest finds this through the namespace of Rect, so it has to stay in talmir. The second
// numbers are exclusive: columns 2..5 are 2, 3 and 4.
void talmir::PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "columns " << rect.x0 << ".." << rect.x1 << ", rows " << rect.y0 << ".." << rect.y1;
}

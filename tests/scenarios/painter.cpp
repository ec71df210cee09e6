// A page is paper and a few layers of ink. The choices pick the layers and their measures, and a seed
// scatters their details, so that a dozen bytes make a page with repeated glyphs, rules and speckles.
#include "tests/scenarios/painter.h"

#include <cstring>

namespace talmir::test {
namespace {

// `choices_` is a reference, so painting moves the caller's choices on and later decisions depend
// on what was drawn. `scatter_` is a generator of its own, seeded with two bytes, so thousands of
// dots use up no more input.
class Painter {
public:
    // The width is cut to what a row can hold, so that no dot lands past the stride: a stride of
    // 10 bytes at 1 bit holds 80 pixels, even if the image claims 100. `pixel_bytes_` is 0 for 1
    // bit, which is how `dot` tells the two layouts apart.
    Painter(Choices& choices, const Image& image, int bits_per_pixel)
        : choices_(choices),
          scatter_(choices.bytes(2)),
          image_(image),
          pixel_bytes_(bits_per_pixel / 8),
          height_(image.height),
          width_(std::min(image.width, image.stride * 8 / bits_per_pixel))
    {}

    void paint()
    {
        // Clears whole rows, with the bytes past the width. In the other cases those bytes keep
        // what the buffer held, since `dot` never reaches them.
        if (choices_.chance(70)) std::memset(image_.data, 0, static_cast<size_t>(height_) * image_.stride);
        const bool negative = choices_.chance(12);
        dip(!negative);
        // The paper is laid while the slope is still 0. Were the slope set first, the tilted box
        // would leave a wedge of the page bare.
        box(0, 0, height_, width_);
        slope_ = choices_.chance(40) ? choices_.between(-100, 100) : 0;
        for (int layers = choices_.between(0, 5); layers > 0; --layers) {
            // Ink mostly contrasts with the paper: about 15 layers in 100 take the paper's own
            // tone, on a negative page as on a positive one.
            dip(choices_.chance(15) != negative);
            (this->*choices_.pick({&Painter::text, &Painter::text, &Painter::rules, &Painter::shapes,
                                   &Painter::speckles, &Painter::screen, &Painter::border, &Painter::wash,
                                   &Painter::verbatim}))();
        }
    }

private:
    // XOR with 255 mirrors the value, so a spread of 30 gives 0 to 30 when dark and 225 to 255
    // when light. The spread must not pass 127, or dark and light would cross the threshold of 128
    // that `dot` uses for 1 bit.
    void dip(bool light)
    {
        const int spread = choices_.pick({0, 30, 127});
        for (uint8_t& channel : ink_) channel = scatter_.between(0, spread) ^ (light ? 255 : 0);
    }

    // Every layer that goes through here is clipped to the page, so callers may pass points
    // outside it. The row is tested after the tilt: with a slope of 100, column 256 lies 50 rows
    // lower.
    void dot(int y, int x)
    {
        y += x * slope_ / 512;
        if (y < 0 || y >= height_ || x < 0 || x >= width_) return;
        uint8_t* row = image_.row(y);
        // A fourth byte of a pixel gets the first channel again.
        for (int i = 0; i < pixel_bytes_; ++i) row[x * pixel_bytes_ + i] = ink_[i % 3];
        if (pixel_bytes_ > 0) return;
        // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of byte 1. Dark ink sets the
        // bit and light ink clears it, judged by the first channel alone.
        const int bit = 0x80 >> x % 8;
        row[x / 8] = ink_[0] < 128 ? row[x / 8] | bit : row[x / 8] & ~bit;
    }

    // Stops at the bottom and right edges, so a huge box costs no more than the page. Rows and
    // columns below zero are left for `dot` to drop.
    void box(int top, int left, int height, int width)
    {
        for (int y = top; y < std::min(top + height, height_); ++y) {
            for (int x = left; x < std::min(left + width, width_); ++x) dot(y, x);
        }
    }

    // A pen thicker than the frame starts its lower and right bars above and left of the frame, so
    // the ink spills out there.
    void frame(int top, int left, int height, int width, int pen)
    {
        box(top, left, pen, width);
        box(top + height - pen, left, pen, width);
        box(top, left, height, pen);
        box(top, left + width - pen, height, pen);
    }

    int any_row() { return scatter_.between(0, height_ - 1); }
    int any_column() { return scatter_.between(0, width_ - 1); }

    /// Lines of glyphs of 5 x 5 cells from a small alphabet, some with a blemish.
    void text()
    {
        const int cell = choices_.between(1, 5);
        const int letters = choices_.pick({1, 3, 12, 200});
        // Glyphs are 5 cells high and wide, so this leaves 3 blank cells between lines and 1
        // between letters, plus up to 2 pixels of uneven spacing.
        for (int y = scatter_.between(-2, 6); y < height_; y += 8 * cell) {
            for (int x = scatter_.between(-2, 6); x < width_; x += 6 * cell + scatter_.between(0, 2)) {
                // The letter's number seeds a fresh generator, so the same letter has the same
                // shape wherever it recurs. The mask sets bits 0, 5, 10, 15 and 20, the first cell
                // of each row, so each glyph has a solid left stem and none is empty.
                const uint32_t glyph = Choices(scatter_.between(1, letters)).bytes(4) | 0x108421;
                for (int i = 0; i < 25; ++i) {
                    // Bit 7, for one, is row 1, column 2 of the glyph.
                    if (glyph >> i & 1) box(y + i / 5 * cell, x + i % 5 * cell, cell, cell);
                }
                if (scatter_.chance(30)) dot(y + scatter_.between(0, 5 * cell), x + cell);
            }
        }
    }

    void rules()
    {
        for (int n = choices_.between(1, 8); n > 0; --n) {
            const int pen = scatter_.between(1, 4);
            if (scatter_.chance(50)) {
                // On a page 100 wide, the rule starts at column 0 to 24 and is 51 to 100 long;
                // `box` cuts off what passes the edge.
                box(any_row(), any_column() / 4, pen, width_ - any_column() / 2);
            } else {
                box(any_row() / 4, any_column(), height_ - any_row() / 2, pen);
            }
        }
    }

    void shapes()
    {
        const int pen = choices_.pick({1, 2, 5, 40});
        for (int n = choices_.between(1, 10); n > 0; --n) {
            frame(any_row(), any_column(), any_row() / 2 + 1, any_column() / 2 + 1, pen);
        }
    }

    /// From a few specks to sheer noise.
    void speckles()
    {
        const int rarity = choices_.pick({1, 2, 8, 40, 300});
        // Counting down to 0 draws at least one dot: 100 x 80 pixels at a rarity of 300 give 27.
        // Places may repeat, so even a rarity of 1 leaves gaps.
        for (int n = height_ * width_ / rarity; n >= 0; --n) dot(any_row(), any_column());
    }

    /// A grid of dots, a checkerboard or a comb, from some row down.
    void screen()
    {
        const int pitch_y = choices_.between(1, 4), pitch_x = choices_.between(1, 4);
        const int stagger = choices_.between(0, 1);
        for (int y = choices_.chance(50) ? any_row() : 0; y < height_; y += pitch_y) {
            // With a stagger, each row starts at its own number modulo the pitch: pitches of 1
            // down and 2 across start rows 0, 1 and 2 at columns 0, 1 and 0, a checkerboard.
            for (int x = y * stagger % pitch_x; x < width_; x += pitch_x) dot(y, x);
        }
    }

    void border() { frame(0, 0, height_, width_, choices_.between(1, 20)); }

    /// A grainy gradient, as in a photograph.
    void wash()
    {
        const int grain = choices_.pick({0, 6, 60});
        const int left = any_column() / 2;
        for (int y = any_row() / 2; y < height_; ++y) {
            for (int x = left; x < width_; ++x) {
                // The sums wrap at 256, so the gradient starts over in bands. This overwrites the
                // layer's ink, which does no harm because `paint` dips again before each layer.
                for (int i = 0; i < 3; ++i) ink_[i] = x + y * i + scatter_.between(0, grain);
                dot(y, x);
            }
        }
    }

    /// The choices themselves, as the first bytes of the first rows.
    void verbatim()
    {
        // Writes bytes straight into the rows, past `dot`, so neither ink nor slope applies. It
        // takes at most 12 x 6 = 72 choices, fewer if the image is smaller.
        for (int y = 0; y < std::min(height_, 12); ++y) {
            std::generate_n(image_.row(y), std::min(image_.stride, 6), [&] { return choices_.byte(); });
        }
    }

    Choices& choices_;
    Choices scatter_;
    const Image image_;
    const int pixel_bytes_, height_, width_;
    int slope_ = 0;  ///< Over 512.
    std::array<uint8_t, 3> ink_{};
};

}  // namespace

void paint(Choices& choices, const Image& image, int bits_per_pixel)
{
    Painter(choices, image, bits_per_pixel).paint();
}

}  // namespace talmir::test

// The 3 x 3 bit kernel: a rule sees 64 pixels and their eight neighbours as nine words.
#pragma once

#include <utility>

#include "engine/core/raster/bits.h"
#include "engine/core/raster/plane.h"

namespace talmir {

/// At each bit, a pixel and the pixels that lie in the eight directions from it.
struct Neighbourhood {
    Word nw, n, ne;
    Word w, centre, e;
    Word sw, s, se;

    Word any_of_4() const { return n | s | w | e; }
    Word all_of_4() const { return n & s & w & e; }
    Word any_of_8() const { return any_of_4() | nw | ne | sw | se; }
    Word all_of_8() const { return all_of_4() & nw & ne & sw & se; }
};

namespace rules {

inline constexpr auto dilate = [](const Neighbourhood& p) { return p.centre | p.any_of_8(); };
inline constexpr auto erode = [](const Neighbourhood& p) { return p.centre & p.all_of_8(); };
inline constexpr auto drop_isolated = [](const Neighbourhood& p) { return p.centre & p.any_of_8(); };
/// The black pixels that have a white one among their four, or their eight, neighbours.
inline constexpr auto boundary_4 = [](const Neighbourhood& p) { return p.centre & ~p.all_of_4(); };
inline constexpr auto boundary_8 = [](const Neighbourhood& p) { return p.centre & ~p.all_of_8(); };

}  // namespace rules

/// Walks a row word by word, with each word's left and right neighbours at hand.
class WordWindow {
public:
    /// A null `row` lies outside the image.
    WordWindow(const uint8_t* row, int width, Word outside)
        : row_(row), width_(row ? width : 0), outside_(outside), here_(outside), right_(read(0))
    {}

    /// Moves on to word `index`, which is 0 at first and then one more each time.
    void advance(int index) { left_ = std::exchange(here_, std::exchange(right_, read(index + 1))); }

    Word west() const { return here_ >> 1 | left_ << 63; }
    Word here() const { return here_; }
    Word east() const { return here_ << 1 | right_ >> 63; }

private:
    Word read(int index) const { return read_word(row_, width_, index, outside_); }

    const uint8_t* row_;
    int width_;
    Word outside_, left_ = 0, here_, right_;
};

/// Applies `rule` to the `width` pixels of `row`. Null rows and the columns beyond either end have the
/// colour `outside`. `out` may be any of the three rows; its bits beyond the width stay.
template <class Rule>
void map_row_3x3(const uint8_t* above, const uint8_t* row, const uint8_t* below, int width, uint8_t* out,
                 Rule rule, Colour outside = Colour::white)
{
    const Word beyond = solid_word(outside);
    WordWindow a(above, width, beyond), m(row, width, beyond), b(below, width, beyond);
    for (int i = 0, words = words_for(width); i < words; ++i) {
        a.advance(i);
        m.advance(i);
        b.advance(i);
        const Neighbourhood pixels{a.west(), a.here(), a.east(), m.west(), m.here(),
                                   m.east(), b.west(), b.here(), b.east()};
        write_word(out, width, i, rule(pixels));
    }
}

/// Applies `rule` to every pixel of `src`; pass `with_padding` views to count the padding as pixels.
/// `dst` may be `src`, and only then is memory allocated.
template <class Rule>
void map_3x3(ConstBitmap src, Bitmap dst, Rule rule, Colour outside = Colour::white)
{
    if (src.empty()) return;
    const bool in_place = src.data == dst.data;
    BitPlane kept = in_place ? BitPlane(2, src.width) : BitPlane();
    const uint8_t* above = nullptr;
    for (int y = 0; y < src.height; ++y) {
        const uint8_t* row = src.row(y);
        if (in_place) row = static_cast<uint8_t*>(std::memcpy(kept.row(y & 1), row, src.row_bytes()));
        map_row_3x3(above, row, y + 1 < src.height ? src.row(y + 1) : nullptr, src.width, dst.row(y), rule,
                    outside);
        above = row;
    }
}

}  // namespace talmir

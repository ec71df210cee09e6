// A slide doubles its length with every step: combining the line with itself, shifted by the length reached
// so far, reaches twice as far. A step is a few vector operations for some hundred pixels.
#include "engine/core/morphology/row_band.h"

#undef HWY_TARGET_INCLUDE
// Highway's foreach_target.h includes the file named here again for each further target, so the
// code down to `#if HWY_ONCE` is compiled once per instruction set.
#define HWY_TARGET_INCLUDE "engine/core/morphology/row_band_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

/// Replaces each pixel by `combine(itself, the pixel that lies distance after it)`. Beyond `words` the line
/// must be white for that distance and a vector more.
template <class Combine>
HWY_INLINE void combine_ahead(Word* line, ptrdiff_t words, int64_t distance, Combine combine)
{
    const hn::ScalableTag<Word> d;
    const Word* ahead = line + distance / word_bits;
    const int shift = static_cast<int>(distance % word_bits);
    // Works in place only from left to right: each vector reads its own words and later ones,
    // which still hold their old pixels.
    for (ptrdiff_t i = 0; i < words; i += hn::Lanes(d)) {
        const auto left = hn::ShiftLeftSame(hn::LoadU(d, ahead + i), shift);
        // Shifts right by 64 - `shift` in two parts, because a single shift by 64, for a `shift`
        // of 0, is undefined. A `shift` of 3 gives 1 + 60 = 61 and so brings in the first three
        // pixels of the next word.
        const auto right =
            hn::ShiftRightSame(hn::ShiftRight<1>(hn::LoadU(d, ahead + i + 1)), word_bits - 1 - shift);
        hn::StoreU(combine(hn::LoadU(d, line + i), hn::Or(left, right)), d, line + i);
    }
}

template <class Combine>
HWY_INLINE void slide_line(Word* line, ptrdiff_t words, int64_t length, Combine combine)
{
    // The last step is cut to end at `length`: for 6 the distances are 1, 2 and 2, reaching 2, 4
    // and 6. The overlap does no harm, since OR and AND may take a pixel twice. No distance
    // exceeds half of `length`.
    for (int64_t reached = 1; reached < length; reached *= 2) {
        combine_ahead(line, words, std::min(reached, length - reached), combine);
    }
}

void slide_line_or(Word* line, ptrdiff_t words, int64_t length)
{
    slide_line(line, words, length, [](auto a, auto b) HWY_ATTR { return hn::Or(a, b); });
}

void slide_line_and(Word* line, ptrdiff_t words, int64_t length)
{
    slide_line(line, words, length, [](auto a, auto b) HWY_ATTR { return hn::And(a, b); });
}

void shift_line(Word* line, ptrdiff_t words, int64_t distance)
{
    combine_ahead(line, words, distance, [](auto, auto ahead) HWY_ATTR { return ahead; });
}

/// Returns whether it met a black pixel.
bool load_rows(ConstBitmap rows, Word outside, Word* line, ptrdiff_t pitch)
{
    const int last = words_for(rows.width) - 1;
    Word seen = 0;
    for (int y = 0; y < rows.height; ++y, line += pitch) {
        const uint8_t* HWY_RESTRICT row = rows.row(y);
        Word* HWY_RESTRICT words = line;
        for (ptrdiff_t i = 0; i < last; ++i) seen |= words[i] = load_word(row + 8 * i);
        seen |= words[last] = read_word(row, rows.width, last);
        // Comes last because in a row of one word the line above has just written `words[0]`.
        words[0] &= ~outside;
    }
    return seen != 0;
}

void store_rows(const Word* line, ptrdiff_t pitch, Merge merge, Word outside, Bitmap rows)
{
    const Word kept = merge == Merge::replace ? 0 : all_black;
    const Word added = merge == Merge::clear ? 0 : all_black;
    // Replace gives `made`, add gives `old | made` and clear gives `old & ~made`.
    const auto merged = [=](Word old, Word made) { return (old & kept & ~made) | (made & added); };
    const auto outside_bits = static_cast<uint8_t>(outside >> (word_bits - 8));
    const int last = words_for(rows.width) - 1;
    for (int y = 0; y < rows.height; ++y, line += pitch) {
        uint8_t* HWY_RESTRICT row = rows.row(y);
        const Word* HWY_RESTRICT words = line;
        const uint8_t first_byte = row[0];
        const Word end = merged(read_word(row, rows.width, last), words[last]);
        for (ptrdiff_t i = 0; i < last; ++i) {
            store_word(row + 8 * i, merged(load_word(row + 8 * i), words[i]));
        }
        write_word(row, rows.width, last, end);
        // The word writes have gone over the pixels before the window, so their bits come back
        // from the byte saved above.
        if (outside_bits) row[0] ^= (row[0] ^ first_byte) & outside_bits;
    }
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(slide_line_or);
HWY_EXPORT(slide_line_and);
HWY_EXPORT(shift_line);
HWY_EXPORT(load_rows);
HWY_EXPORT(store_rows);

namespace {

constexpr ptrdiff_t band_words = 1024;
/// Room behind the line for a step's last vector, on any target.
constexpr ptrdiff_t overrun_words = 64;

}  // namespace

// The window must not be empty, since the clamp needs a height of at least 1. A window from column
// 13 on is widened to column 8, with five pixels outside. A lead of 100 takes a gap of 2 words;
// with rows of 39 words a band has 1024 / 41 = 24 rows.
RowBand::RowBand(Bitmap page, Rect window, int lead)
    : rest_(page.part({window.x0 / 8 * 8, window.x1, window.y0, window.y1})),
      outside_(first_pixels(window.x0 % 8)),
      lead_(lead),
      gap_(lead / word_bits + 1),
      pitch_(gap_ + words_for(rest_.width)),
      max_rows_(static_cast<int>(std::clamp<ptrdiff_t>(band_words / pitch_, 1, rest_.height))),
      line_(max_rows_ * pitch_ + gap_ + overrun_words)
{}

bool RowBand::load_next()
{
    // The previous band is dropped only here, so that `store` still finds its rows at the top of
    // `rest_`. White bands are skipped and their rows left alone.
    while (rows_ < rest_.height) {
        rest_ = rest_.rows(rows_, rest_.height);
        rows_ = std::min(max_rows_, rest_.height);
        // Slides leave pixels in the gaps, and loading writes only the rows' own words.
        std::fill(line_.begin(), line_.end(), 0);
        if (HWY_DYNAMIC_DISPATCH(load_rows)(rest_.rows(0, rows_), outside_, &line_[gap_], pitch_)) {
            return true;
        }
    }
    return false;
}

void RowBand::slide_or(int64_t length)
{
    HWY_DYNAMIC_DISPATCH(slide_line_or)(line_.data(), rows_ * pitch_, length);
}

void RowBand::slide_and(int64_t length)
{
    HWY_DYNAMIC_DISPATCH(slide_line_and)(line_.data(), rows_ * pitch_, length);
}

void RowBand::keep_single_pixels()
{
    // Keeps the previous word as it was, because the line already holds its result.
    Word left = 0;
    for (ptrdiff_t i = 0; i < rows_ * pitch_; ++i) {
        const Word here = line_[i];
        line_[i] = here & ~(here >> 1 | left << 63) & ~(here << 1 | line_[i + 1] >> 63);
        left = here;
    }
}

void RowBand::store(Merge merge)
{
    // The result for a row's first pixel lies `lead_` pixels before the row. This moves it to the
    // start of the gap, where `store_rows` reads: for a lead of 100 and a gap of 128 pixels, by
    // 28.
    HWY_DYNAMIC_DISPATCH(shift_line)(line_.data(), rows_ * pitch_, gap_ * word_bits - lead_);
    HWY_DYNAMIC_DISPATCH(store_rows)(line_.data(), pitch_, merge, outside_, rest_.rows(0, rows_));
}

}  // namespace talmir
#endif

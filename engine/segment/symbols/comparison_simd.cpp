// Two frames are compared where both have rows and 32-bit words, in upright strips that one load a row brings
// in together with the columns on either side. Counting the shared pixels is cheap and rules out most
// alignments, so it comes first; the file is compiled for each target to get the instruction for it.
#include "engine/segment/symbols/comparison.h"
#include "engine/segment/symbols/shape_rules.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/segment/symbols/comparison_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {
namespace {

/// A strip is the 56 columns after the first of a word. The first column of a frame is always white.
constexpr int strip_width = 56;

/// Only two frames that are this large both ways are spared the strict test.
constexpr int large_frame = 128;

/// A frame without its first `columns` columns and `rows` rows.
struct Shifted {
    Shifted(const Frame& frame, int columns, int rows)
        : data(frame.row(rows)),
          stride(frame.stride),
          shift(columns),
          height(frame.height - rows),
          width(frame.width - columns)
    {}

    Word word(int x, int y) const { return load_word(data + y * stride + (x >> 3)) << shift; }

    const uint8_t* data;
    ptrdiff_t stride;
    int shift, height, width;
};

/// The part of two frames that is compared. Its first row is white in both.
struct CommonPart {
    CommonPart(const Shifted& a, const Shifted& b)
        : rows(std::min(a.height, b.height)),
          columns(std::min(static_cast<int>(8 * std::min(a.stride, b.stride)),
                           std::max(a.width, b.width) - frame_border))
    {}

    Word strip_mask(int x) const
    {
        return first_pixels(std::min(columns - x, 1 + strip_width)) & ~first_pixels(1);
    }

    int rows, columns;
};

Neighbourhood around(const Shifted& frame, int x, int y)
{
    const Word above = frame.word(x, y - 1), here = frame.word(x, y), below = frame.word(x, y + 1);
    return {above >> 1, above, above << 1, here >> 1, here, here << 1, below >> 1, below, below << 1};
}

int tm_common_count(const Shifted& a, const Shifted& b)
{
    const CommonPart common(a, b);
    int count = 0;
    for (int x = 0; x + 1 < common.columns; x += strip_width) {
        const Word strip = common.strip_mask(x);
        for (int y = 1; y < common.rows; ++y) {
            count += __builtin_popcountll(a.word(x, y) & b.word(x, y) & strip);
        }
    }
    return count;
}

bool shapes_agree(const Shifted& a, const Shifted& b)
{
    const CommonPart common(a, b);
    const Word spared = std::min({a.height, a.width, b.height, b.width}) >= large_frame ? all_black : 0;
    for (int x = 0; x + 1 < common.columns; x += strip_width) {
        const Word strip = common.strip_mask(x);
        for (int y = 1; y < common.rows; ++y) {
            const Neighbourhood p = around(a, x, y), q = around(b, x, y);
            const Word near =
                tm_contained(p.centre, tm_dilate_cross(q)) & tm_contained(q.centre, tm_dilate_cross(p));
            if (strip & ~(near & (spared | tm_strict_shape_test(p, q)))) return false;
        }
    }
    return true;
}

/// The shared pixels, if they are more than `to_beat` and the shapes agree; otherwise 0.
int tm_score_pair(const Shifted& a, const Shifted& b, int to_beat)
{
    const int count = tm_common_count(a, b);
    return count > to_beat && shapes_agree(a, b) ? count : 0;
}

}  // namespace

Alignment tm_compare_shifted(const Frame& a, const Frame& b, int to_beat)
{
    Alignment best;
    for (const Offset shift : shifts_in_order) {
        if (!is_allowed(shift, b.width - a.width, b.height - a.height)) continue;
        const int score = tm_score_pair({a, shift.dx < 0, shift.dy < 0}, {b, shift.dx > 0, shift.dy > 0},
                                        std::max(to_beat, best.score));
        if (score > 0) best = {score, shift};
    }
    return best;
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(tm_compare_shifted);

Alignment tm_compare_shifted(const Frame& a, const Frame& b, int to_beat)
{
    return HWY_DYNAMIC_DISPATCH(tm_compare_shifted)(a, b, to_beat);
}

}  // namespace talmir
#endif

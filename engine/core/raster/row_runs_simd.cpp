// A run starts or ends wherever a pixel differs from its left neighbour. One shift and one XOR find those
// places for 64 pixels. What then costs most is branching on the page's content, so the words that have
// changes are first gathered without a branch, and their bounds are written eight at a time.
#include "engine/core/raster/row_runs.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/core/raster/row_runs_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

/// Calls `visit(x, changes)` with the bounds that lie in each word of the segment, whose first pixel is `x`.
/// Returns whether a last run ends just behind the last word.
template <class Visit>
HWY_INLINE bool for_each_word(Word other, const uint8_t* row, int start, int end, Visit visit)
{
    Word skipped = first_pixels(start & 63);
    Word left = 0;
    for (int i = start >> 6, words = words_for(end); i < words; ++i, skipped = 0) {
        const Word wanted = (read_word(row, end, i, other) ^ other) & ~skipped;
        visit(i * word_bits, wanted ^ (wanted >> 1 | left << 63));
        left = wanted;
    }
    return left & 1;
}

/// Writes the columns of the black pixels of a word that starts at column `x`, and returns their end. It may
/// spoil the entries from there to `limit`.
HWY_INLINE uint32_t* write_columns(Word word, uint32_t x, uint32_t* out, const uint32_t* limit)
{
    constexpr int batch = 8;
    constexpr Word never_zero = first_pixels(1);  // Spares the compiler a branch for an empty word.
    // Mirrored, because dropping the lowest set bit is the cheap direction.
    Word rest = mirrored(word);
    uint32_t* const end = out + __builtin_popcountll(word);
    if (limit - end < batch) [[unlikely]] {
        for (; rest != 0; rest &= rest - 1) *out++ = x + std::countr_zero(rest);
    }
    for (; rest != 0; out += batch) {
        for (int i = 0; i < batch; ++i, rest &= rest - 1) out[i] = x + std::countr_zero(rest | never_zero);
    }
    return end;
}

int get_row_runs(Word other, const uint8_t* row, int start, int end, uint32_t* bounds)
{
    constexpr size_t max_gathered = 64;
    Word words[max_gathered];
    uint32_t columns[max_gathered];
    size_t gathered = 0;
    uint32_t* out = bounds;

    const auto write_gathered = [&]() HWY_ATTR {
        for (size_t i = 0; i < gathered; ++i) {
            out = write_columns(words[i], columns[i], out, bounds + (end - start) + 1);
        }
        gathered = 0;
    };
    const bool run_ends_behind = for_each_word(other, row, start, end, [&](int x, Word changes) HWY_ATTR {
        words[gathered] = changes;
        columns[gathered] = x;
        gathered += changes != 0;
        if (gathered == max_gathered) write_gathered();
    });
    write_gathered();
    if (run_ends_behind) *out++ = end;
    return static_cast<int>(out - bounds);
}

int64_t count_runs(Word other, ConstBitmap page, Rect window)
{
    int64_t bounds = 0;
    const auto count_bounds = [&](int, Word changes) HWY_ATTR { bounds += __builtin_popcountll(changes); };
    for (int y = window.y0; y < window.y1; ++y) {
        if (for_each_word(other, page.row(y), window.x0, window.x1, count_bounds)) ++bounds;
    }
    return bounds / 2;
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(get_row_runs);
HWY_EXPORT(count_runs);

int get_row_runs(Colour colour, const uint8_t* row, int start_bit, int length, uint32_t* bounds)
{
    if (length <= 0) return 0;
    return HWY_DYNAMIC_DISPATCH(get_row_runs)(solid_word(opposite(colour)), row, start_bit,
                                              start_bit + length, bounds);
}

int64_t count_runs(Colour colour, ConstBitmap page, Rect window)
{
    return window.empty() ? 0 : HWY_DYNAMIC_DISPATCH(count_runs)(solid_word(opposite(colour)), page, window);
}

}  // namespace talmir
#endif

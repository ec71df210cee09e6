// Positions are taken 64 at a time. Each probe clears those where it falls on white with one AND, which on a
// page of text soon leaves none. Whatever survives is counted out position by position, for which this file
// is compiled with the processor's population count instruction.
#include "engine/segment/pattern/stencil.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/segment/pattern/stencil_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {
namespace {

/// Those of the 64 `positions` from (`x`, `y`) on that no probe rules out. `x` is a multiple of 8.
Word sieve(const Stencil& stencil, int x, int y, Word positions)
{
    const uint8_t* origin = stencil.image.row(y) + (x >> 3);
    for (size_t i = 0; positions != 0 && i < stencil.probes.size(); i += Stencil::probes_at_once) {
        for (int k = 0; k < Stencil::probes_at_once; ++k) {
            const Stencil::Probe& probe = stencil.probes[i + k];
            const uint8_t* first = origin + probe.byte;
            positions &= load_word(first) << probe.bit | first[8] >> (8 - probe.bit);
        }
    }
    return positions;
}

/// Counts the pixels of `pixels`, whose rows are whole words, that are white in the rows from `image` on.
/// It stops at some count above `limit`.
int64_t mismatch_within(int64_t limit, ConstBitmap pixels, const uint8_t* image, ptrdiff_t image_stride)
{
    int64_t count = 0;
    for (int byte = 0; byte < pixels.width >> 3; byte += sizeof(Word)) {
        for (int y = 0; y < pixels.height; ++y) {
            Word wanted, found;
            std::memcpy(&wanted, pixels.row(y) + byte, sizeof wanted);
            std::memcpy(&found, image + y * image_stride + byte, sizeof found);
            count += __builtin_popcountll(wanted & ~found);
            if (count > limit) return count;
        }
    }
    return count;
}

constexpr int64_t failed = -1;

/// The pixels of all the stencils that fall on white at one position, or `failed`.
int64_t score_at(std::span<const Stencil> stencils, int x, int y)
{
    int64_t score = 0;
    for (const Stencil& stencil : stencils) {
        const int column = stencil.x + x;
        const int64_t count = mismatch_within(stencil.tolerance, stencil.shifted[column & 7],
                                              stencil.image.row(y) + (column >> 3), stencil.image.stride);
        if (count > stencil.tolerance) return failed;
        score += count;
    }
    return score;
}

Word passing(std::span<const Stencil> stencils, int x0, int y, Word positions, BestPositions* best)
{
    for (const Stencil& stencil : stencils) positions = sieve(stencil, x0, y, positions);
    for (Word untested = positions; untested != 0; untested &= untested - 1) {
        const int bit = std::countr_zero(untested);
        const int x = x0 + word_bits - 1 - bit;
        const int64_t score = score_at(stencils, x, y);
        if (score == failed) {
            positions ^= Word{1} << bit;
        } else if (best && score <= best->score) {
            const Rect position{x, x + 1, y, y + 1};
            *best = {score, score == best->score ? united(best->box, position) : position};
        }
    }
    return positions;
}

}  // namespace

bool patm_test_positions(std::span<const Stencil> stencils, Bitmap candidates, BestPositions* best)
{
    Word any_left = 0;
    for (int y = 0; y < candidates.height; ++y) {
        uint8_t* row = candidates.row(y);
        for (int i = 0, words = words_for(candidates.width); i < words; ++i) {
            const Word positions = read_word(row, candidates.width, i);
            if (positions == 0) continue;
            const Word left = passing(stencils, i * word_bits, y, positions, best);
            write_word(row, candidates.width, i, left);
            any_left |= left;
        }
    }
    return any_left != 0;
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(patm_test_positions);

bool patm_test_positions(std::span<const Stencil> stencils, Bitmap candidates, BestPositions* best)
{
    return HWY_DYNAMIC_DISPATCH(patm_test_positions)(stencils, candidates, best);
}

}  // namespace talmir
#endif

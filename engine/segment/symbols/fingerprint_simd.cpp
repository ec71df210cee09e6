// The scan is compiled for each target so that it gets the processor's population count instruction.
#include "engine/segment/symbols/fingerprint.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/segment/symbols/fingerprint_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

const Contender* first_plausible(const Contender& own, std::span<const Word> shifted,
                                 std::span<const Contender> others, int rank_limit)
{
    for (const Contender& other : others) {
        int differing = word_bits;
        for (const Word word : shifted) {
            differing = std::min(differing, __builtin_popcountll(word ^ other.fingerprint));
        }
        // Two shapes share half of what remains when the differing pixels are taken from the sum
        // of their sizes. The fingerprints give the least possible difference, so this is an upper
        // bound: 40 and 36 pixels with 10 differing bits share at most 33. A contender whose limit
        // is 33 or more is passed over.
        const int64_t most_shared = (int64_t{own.pixels} + other.pixels - differing) >> 1;
        if (most_shared > std::max(own.too_few_shared, other.too_few_shared) && other.rank < rank_limit) {
            return &other;
        }
    }
    return others.data() + others.size();
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {
namespace {

/// With this step from row to row, no two pixels of a square of 8 share a bit.
constexpr int bits_per_row = 8;

Word moved(Word fingerprint, int dx, int dy)
{
    // The mask also wraps negative steps: (-1, -1) gives -9 & 63 = 55, and 55 places to the right
    // are 9 to the left.
    return std::rotr(fingerprint, (dx + bits_per_row * dy) & (word_bits - 1));
}

}  // namespace

Word fingerprint_of(const stt_box& component, const RunList& runs)
{
    Word fingerprint = 0;
    for (const run& r : runs_of(component, runs)) {
        // Every 64 pixels of a run flip all bits once, and two such turns cancel out. A length of
        // 70 leaves one turn and 6 pixels, 150 leaves no turn and 22 pixels.
        const Word full_turns = r.length() / word_bits % 2 ? all_black : 0;
        fingerprint ^=
            full_turns ^ moved(first_pixels(r.length() % word_bits), r.x0 - component.x0, r.y - component.y0);
    }
    return fingerprint;
}

void ShiftedFingerprints::add(Word fingerprint, Offset shift)
{
    // There is room for nine words, one for each entry of `shifts_in_order`, so a shift may be
    // added only once.
    words_[count_++] = moved(fingerprint, shift.dx, shift.dy);
}

HWY_EXPORT(first_plausible);

const Contender* first_plausible(const Contender& own, const ShiftedFingerprints& shifted,
                                 std::span<const Contender> others, int rank_limit)
{
    return HWY_DYNAMIC_DISPATCH(first_plausible)(own, shifted.all(), others, rank_limit);
}

}  // namespace talmir
#endif

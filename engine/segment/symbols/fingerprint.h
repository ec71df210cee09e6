// A quick way to tell small shapes apart, for pages of noise on which thousands have the same size.
//
// A fingerprint folds a shape into one word: each pixel flips the bit that its place in the box selects. Two
// shapes differ in at least as many pixels as their fingerprints in bits, and shifting a shape only rotates
// its fingerprint.
#pragma once

#include <array>
#include <span>

#include "engine/segment/symbols/symbol_set.h"

namespace talmir {

Word fingerprint_of(const stt_box& component, const RunList& runs);

/// The fingerprints of one shape under several shifts.
class ShiftedFingerprints {
public:
    void add(Word fingerprint, Offset shift);
    std::span<const Word> all() const { return {words_.data(), count_}; }

private:
    std::array<Word, 9> words_;
    size_t count_ = 0;
};

/// What one side brings to a match.
struct Contender {
    Word fingerprint;
    int32_t pixels;
    /// The largest number of shared pixels with which it refuses; -1 when it takes even none.
    int32_t too_few_shared;
    int32_t rank = 0;
};

/// The first of `others` below `rank_limit` that may share enough pixels with `own` under one of its shifts,
/// or their end.
const Contender* first_plausible(const Contender& own, const ShiftedFingerprints& shifted,
                                 std::span<const Contender> others, int rank_limit);

}  // namespace talmir

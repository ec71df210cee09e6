// Precomposed Hangul syllables and their jamo. Nothing here checks that a unit is a syllable
// (U+AC00..U+D7A3) or that an index is in range.
#pragma once

#include <cstdint>
#include <vector>

namespace common {

struct HangulJamo {
    int32_t lead = 0;   ///< 0..18
    int32_t vowel = 0;  ///< 0..20
    int32_t trail = 0;  ///< 1..27, or 0 for none.

    bool operator==(const HangulJamo&) const = default;
};

HangulJamo decompose_hangul(char16_t syllable);
char16_t compose_hangul(HangulJamo jamo);

char16_t lead_compatibility_jamo(HangulJamo jamo);
char16_t vowel_compatibility_jamo(HangulJamo jamo);
/// 0 for a syllable without a trail.
char16_t trail_compatibility_jamo(HangulJamo jamo);

/// The variants in which one jamo gives way to one that it is easily taken for: first those of the lead, then
/// of the vowel, then of the trail. The relation is not symmetric.
std::vector<HangulJamo> jamo_substitutions(HangulJamo jamo);
std::vector<char16_t> hangul_look_alikes(char16_t syllable);

}  // namespace common

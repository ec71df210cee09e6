#include "common/text/unicode/hangul.h"

namespace common {
namespace {

constexpr int first_syllable = 0xAC00;
constexpr int lead_count = 19, vowel_count = 21, trail_count = 28;

constexpr char16_t first_compatibility_vowel = 0x314F;
constexpr char16_t compatibility_leads[lead_count] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141,
                                                      0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
                                                      0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
constexpr char16_t compatibility_trails[trail_count] = {
    0,      0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136, 0x3137, 0x3139, 0x313A,
    0x313B, 0x313C, 0x313D, 0x313E, 0x313F, 0x3140, 0x3141, 0x3142, 0x3144, 0x3145,
    0x3146, 0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};

struct Substitution {
    int32_t HangulJamo::*part;
    int32_t from, to;
};

constexpr Substitution substitutions[] = {
    {&HangulJamo::lead, 12, 14},   // ㅈ ㅊ
    {&HangulJamo::vowel, 0, 4},    // ㅏ ㅓ
    {&HangulJamo::vowel, 1, 5},    // ㅐ ㅔ
    {&HangulJamo::vowel, 4, 0},    // ㅓ ㅏ
    {&HangulJamo::vowel, 5, 1},    // ㅔ ㅐ
    {&HangulJamo::vowel, 18, 8},   // ㅡ ㅗ
    {&HangulJamo::vowel, 18, 13},  // ㅡ ㅜ
    {&HangulJamo::vowel, 20, 0},   // ㅣ ㅏ
    {&HangulJamo::vowel, 20, 4},   // ㅣ ㅓ
    {&HangulJamo::trail, 10, 11},  // ㄻ ㄼ
    {&HangulJamo::trail, 16, 17},  // ㅁ ㅂ
    {&HangulJamo::trail, 22, 23},  // ㅈ ㅊ
};

}  // namespace

HangulJamo decompose_hangul(char16_t syllable)
{
    const int index = syllable - first_syllable;
    return {index / trail_count / vowel_count, index / trail_count % vowel_count, index % trail_count};
}

char16_t compose_hangul(HangulJamo jamo)
{
    return static_cast<char16_t>(first_syllable + (jamo.lead * vowel_count + jamo.vowel) * trail_count +
                                 jamo.trail);
}

char16_t lead_compatibility_jamo(HangulJamo jamo)
{
    return compatibility_leads[jamo.lead];
}

char16_t vowel_compatibility_jamo(HangulJamo jamo)
{
    return static_cast<char16_t>(first_compatibility_vowel + jamo.vowel);
}

char16_t trail_compatibility_jamo(HangulJamo jamo)
{
    return compatibility_trails[jamo.trail];
}

std::vector<HangulJamo> jamo_substitutions(HangulJamo jamo)
{
    std::vector<HangulJamo> variants;
    for (const auto& [part, from, to] : substitutions) {
        if (jamo.*part == from) variants.emplace_back(jamo).*part = to;
    }
    return variants;
}

std::vector<char16_t> hangul_look_alikes(char16_t syllable)
{
    std::vector<char16_t> syllables;
    for (const HangulJamo& variant : jamo_substitutions(decompose_hangul(syllable))) {
        syllables.push_back(compose_hangul(variant));
    }
    return syllables;
}

}  // namespace common

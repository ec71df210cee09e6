// Small constant sets and mappings of UTF-16 code units, written out where they are used.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>

namespace common {

/// One unit, or a range with both ends included.
struct CharRange {
    constexpr CharRange(char16_t only) : first(only), last(only) {}
    constexpr CharRange(char16_t first, char16_t last) : first(first), last(last) {}

    char16_t first, last;
};

constexpr bool is_between(char16_t c, char16_t first, char16_t last)
{
    return first <= c && c <= last;
}

constexpr bool is_among(char16_t c, std::initializer_list<CharRange> set)
{
    return std::ranges::any_of(set, [c](CharRange range) { return is_between(c, range.first, range.last); });
}

struct CharPair {
    char16_t from, to;
};

/// What the first pair that starts with `c` maps it to, or `c` when there is none.
constexpr char16_t mapped(char16_t c, std::span<const CharPair> pairs)
{
    const auto pair = std::ranges::find(pairs, c, &CharPair::from);
    return pair == pairs.end() ? c : pair->to;
}

}  // namespace common

// The script of a character, and how it sits among its neighbours in mixed Western and CJK text.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace common {

enum class CharScript : int32_t {
    other = 0,  ///< The space too.
    arabic,
    cjk_ideograph,
    kana,
    hangul,
    latin,
    thai,
    greek,
    cyrillic,
    hebrew,
    punctuation,
};

CharScript get_char_script(char16_t c);

enum class WidthClass : int32_t { half = 0, full, vertical, other };

WidthClass char_width_class(char16_t c);

/// Which of its two widths a character has, if it is of the kind that was asked for.
enum class WidthVariant : int32_t { half = 0, full, neither };

WidthVariant comma_kind(char16_t c);
WidthVariant latin_alnum_width_class(char16_t c);

/// What a character is as a neighbour.
enum class CharCategory : int32_t { cjk = 0, western, circled_number, cjk_symbol, neutral };

CharCategory char_category(char16_t c);

/// Whether every half-width character has a Western neighbour, every full-width one a CJK neighbour, and
/// every vertical form a predecessor. A neutral neighbour suits them all, and a single character always
/// passes. The first offender is written to `log` with its neighbours, unless that is null.
bool check_special_char_consistency(std::u16string_view text, std::ostream* log);

}  // namespace common

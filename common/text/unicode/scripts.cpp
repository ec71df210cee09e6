#include "common/text/unicode/scripts.h"

#include <ostream>

#include "common/image/util/utf8.h"
#include "common/text/unicode/char_tests.h"
#include "common/text/unicode/folding.h"

namespace common {
namespace {

bool suits(WidthClass width, char16_t neighbour)
{
    const CharCategory category = char_category(neighbour);
    return category == CharCategory::neutral ||
           (width == WidthClass::half && category == CharCategory::western) ||
           (width == WidthClass::full && category == CharCategory::cjk);
}

bool fits_its_neighbours(std::u16string_view text, size_t i)
{
    const WidthClass width = char_width_class(text[i]);
    if (width == WidthClass::other) return true;
    if (i > 0 && (width == WidthClass::vertical || suits(width, text[i - 1]))) return true;
    return i + 1 < text.size() && suits(width, text[i + 1]);
}

}  // namespace

CharScript get_char_script(char16_t c)
{
    if (c == ' ') return CharScript::other;
    if (is_punctuation_or_symbol(c)) return CharScript::punctuation;
    if (is_latin_range_char(c)) return CharScript::latin;
    if (is_arabic_char(c)) return CharScript::arabic;
    if (is_thai_char(c)) return CharScript::thai;
    if (is_greek_char(c)) return CharScript::greek;
    if (is_cyrillic_char(c)) return CharScript::cyrillic;
    if (is_hebrew_char(c)) return CharScript::hebrew;
    if (is_hangul_syllable(c)) return CharScript::hangul;
    if (is_kana(c)) return CharScript::kana;
    if (is_cjk_ideograph(c)) return CharScript::cjk_ideograph;
    return CharScript::other;
}

WidthClass char_width_class(char16_t c)
{
    if (is_printable_ascii(c)) return WidthClass::half;
    if (is_fullwidth_form(c) || is_among(c, {0x3003, 0x3014, 0x3015, {0x301C, 0x301E}})) {
        return WidthClass::full;
    }
    if (is_among(c, {{0xFE10, 0xFE44}, vertical_long_vowel_mark})) return WidthClass::vertical;
    return WidthClass::other;
}

WidthVariant comma_kind(char16_t c)
{
    if (c == ascii_comma()) return WidthVariant::half;
    return c == fullwidth_comma() ? WidthVariant::full : WidthVariant::neither;
}

WidthVariant latin_alnum_width_class(char16_t c)
{
    if (is_latin_letter_or_digit(c)) return WidthVariant::half;
    return is_fullwidth_alnum(c) ? WidthVariant::full : WidthVariant::neither;
}

CharCategory char_category(char16_t c)
{
    const bool western_mark =
        is_among(c, {{0x2012, 0x2015}, {0x2018, 0x201F}, 0x2022, {0x2032, 0x2036}, 0x2039, 0x203A});
    if (is_latin_range_char(c) || western_mark) return CharCategory::western;
    if (is_cjk_unified_ideograph(c) || is_kana(c) || is_hangul_syllable(c)) return CharCategory::cjk;
    if (is_circled_number(c)) return CharCategory::circled_number;
    return is_cjk_symbol(c) ? CharCategory::cjk_symbol : CharCategory::neutral;
}

bool check_special_char_consistency(std::u16string_view text, std::ostream* log)
{
    if (text.size() < 2) return true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (fits_its_neighbours(text, i)) continue;
        if (log) {
            const std::u16string_view context = i == 0 ? text.substr(0, 2) : text.substr(i - 1, 3);
            *log << "found an error while checking for special charconsistency : " << to_utf8_string(context)
                 << std::endl;
        }
        return false;
    }
    return true;
}

}  // namespace common

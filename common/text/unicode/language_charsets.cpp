#include "common/text/unicode/language_charsets.h"

#include "common/text/decimal.h"
#include "common/text/resources/chinese_scripts.h"
#include "common/text/resources/japanese_kanji.h"
#include "common/text/unicode/char_tests.h"

namespace common {
namespace {

/// What every CJK language takes besides its own script.
bool is_latin_or_punctuation(char16_t c)
{
    return is_latin_charset_char(c) || is_punctuation_char(c);
}

char16_t zero_digit(Language language)
{
    if (language == Language::arabic) return arabic_indic_zero;
    return language == Language::persian ? persian_zero : u'0';
}

}  // namespace

bool is_latin_charset_char(char16_t c)
{
    return is_between(c, ' ', '~') || is_among(c, {0xA2, 0xA3, 0xA5, 0xA7, 0xA9, 0xAB, 0xAE, 0xB0, 0xB5, 0xB7,
                                                   0xBB, 0x2022, 0x20AC, 0x2122});
}

bool is_korean_charset_char(char16_t c)
{
    if (!is_cjk_unified_ideograph(c)) return is_latin_or_punctuation(c) || is_hangul_syllable(c);
    return !is_among(c, {0x518C, 0x543F, 0x5897, 0x5C80, 0x5DFF, 0x60A6, 0x9AD9});
}

bool is_japanese_charset_char(char16_t c, const SearchPath& directories)
{
    return is_latin_or_punctuation(c) || is_kana(c) || is_circled_number(c) ||
           is_japanese_kanji(c, directories) || is_cjk_symbol(c);
}

bool is_simplified_chinese_charset_char(char16_t c, const SearchPath& directories)
{
    if (!is_cjk_ideograph(c)) return is_latin_or_punctuation(c);
    const bool refused =
        is_among(c, {0x5024, 0x518A, 0x543F, 0x5897, 0x5C80, 0x6085, 0x63DB, 0x69D8, 0x6A23, 0x7725, 0x9AD9});
    return !refused && !get_simplified_vs_traditional_chinese(directories)->is_traditional(c);
}

bool is_traditional_chinese_charset_char(char16_t c, const SearchPath& directories)
{
    if (!is_cjk_ideograph(c)) return is_latin_or_punctuation(c);
    const bool refused =
        is_among(c, {0x5024, 0x518C, 0x543F, 0x5897, 0x5C80, 0x60A6, 0x6669, 0x69D8, 0x9332, 0x9AD9});
    return !refused && !get_simplified_vs_traditional_chinese(directories)->is_simplified(c);
}

bool is_char_in_language_charset(char16_t c, Language language, const SearchPath& directories)
{
    switch (language) {
        case Language::latin:
            return is_latin_charset_char(c);
        case Language::japanese:
            return is_japanese_charset_char(c, directories);
        case Language::korean:
            return is_korean_charset_char(c);
        case Language::simplified_chinese:
            return is_simplified_chinese_charset_char(c, directories);
        case Language::traditional_chinese:
            return is_traditional_chinese_charset_char(c, directories);
        default:
            return false;
    }
}

bool is_outside_cjk_scripts(char16_t c)
{
    return !(is_kana(c) || is_hangul_syllable(c) || is_traditional_chinese_char(c) ||
             is_simplified_chinese_char(c));
}

std::u16string format_number_for_language(Language language, uint64_t number)
{
    std::u16string text;
    for (const char digit : decimal(number)) text.push_back(zero_digit(language) + (digit - '0'));
    return text;
}

}  // namespace common

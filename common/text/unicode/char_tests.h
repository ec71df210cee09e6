// Membership tests over fixed sets of UTF-16 code units. Those on a text hold for the empty text.
#pragma once

#include <string_view>

#include "common/text/unicode/char_sets.h"

namespace common {

// Latin

/// The visible characters, so without the space.
constexpr bool is_printable_ascii(char16_t c)
{
    return is_between(c, '!', '~');
}

constexpr bool is_ascii_digit(char16_t c)
{
    return is_between(c, '0', '9');
}

constexpr bool is_control_char(char16_t c)
{
    return is_among(c, {{0x00, 0x1F}, {0x80, 0x9F}});
}

constexpr bool is_latin_range_char(char16_t c)
{
    return c < 0x0250;
}

constexpr bool is_latin_letter(char16_t c)
{
    return is_among(c, {{'A', 'Z'}, {'a', 'z'}, {0xC0, 0xDC}, {0xDF, 0xFC}, 0x0152, 0x0153, 0x1E9E});
}

constexpr bool is_latin_letter_or_digit(char16_t c)
{
    return is_latin_letter(c) || is_ascii_digit(c);
}

constexpr bool is_ascii_digit_text(std::u16string_view s)
{
    return std::ranges::all_of(s, is_ascii_digit);
}

constexpr bool is_latin_range_text(std::u16string_view s)
{
    return std::ranges::all_of(s, is_latin_range_char);
}

constexpr bool is_latin_letter_text(std::u16string_view s)
{
    return std::ranges::all_of(s, is_latin_letter);
}

// Words

/// Latin and Arabic letters, the apostrophe and the hyphen.
constexpr bool is_word_letter(char16_t c)
{
    return (is_latin_letter(c) && is_latin_range_char(c)) ||
           is_among(c, {{0x0621, 0x064B}, 0xFE70, {0xFE80, 0xFEFC}, '\'', '-'});
}

constexpr bool is_opening_or_word_char(char16_t c)
{
    return !is_latin_range_char(c) || is_latin_letter_or_digit(c) ||
           is_among(c, {'"', '\'', '(', '<', '[', '{'});
}

constexpr bool is_closing_or_word_char(char16_t c)
{
    return !is_latin_range_char(c) || is_latin_letter_or_digit(c) ||
           is_among(c, {'"', '\'', ')', '>', ']', '}'});
}

// Other alphabets

constexpr bool is_greek_char(char16_t c)
{
    return is_among(c,
                    {0x0386, {0x0388, 0x038A}, 0x038C, {0x038E, 0x03CE}, 0x03D0, 0x03D5, {0x03F8, 0x03FA}});
}

constexpr bool is_cyrillic_char(char16_t c)
{
    // clang-format off
    return is_among(c, {{0x0401, 0x044F}, {0x0451, 0x045C}, 0x045E, 0x045F, {0x0490, 0x0493},
                        0x0496, 0x0497, {0x049A, 0x049D}, {0x04A2, 0x04B3}, {0x04B8, 0x04BB},
                        0x04D8, 0x04D9, 0x04E8, 0x04E9});
    // clang-format on
}

constexpr bool is_hebrew_char(char16_t c)
{
    return is_among(c, {{0x05D0, 0x05EA}, {0x05F0, 0x05F2}});
}

constexpr bool is_thai_char(char16_t c)
{
    return is_among(c, {{0x0E01, 0x0E3A}, {0x0E3F, 0x0E4C}, {0x0E4E, 0x0E5B}});
}

constexpr bool is_arabic_char(char16_t c)
{
    return is_among(
        c, {{0x0600, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}});
}

constexpr bool is_arabic_text(std::u16string_view s)
{
    return std::ranges::all_of(s, is_arabic_char);
}

constexpr bool is_arabic_punctuation(char16_t c)
{
    return is_among(c, {0x060C, 0x061B, 0x061F});
}

// Chinese, Japanese and Korean

constexpr bool is_hiragana(char16_t c)
{
    return is_among(c, {{0x3041, 0x3093}, 0x309C, 0x309E, 0x30FC, 0x30FD});
}

constexpr bool is_katakana(char16_t c)
{
    return is_among(
        c, {{0x30A1, 0x30F6}, {0x30FB, 0x30FD}, {0x31F0, 0x31FF}, {0x32D0, 0x32FE}, {0xFF65, 0xFF9F}});
}

constexpr bool is_kana(char16_t c)
{
    return is_hiragana(c) || is_katakana(c);
}

constexpr bool is_hangul_syllable(char16_t c)
{
    return is_between(c, 0xAC00, 0xD7A3);
}

constexpr bool is_cjk_base_ideograph(char16_t c)
{
    return is_between(c, 0x4E00, 0x9FAF);
}

constexpr bool is_cjk_unified_ideograph(char16_t c)
{
    return is_between(c, 0x4E00, 0x9FFF);
}

/// The unified ideographs with their extension A.
constexpr bool is_cjk_ideograph(char16_t c)
{
    return is_cjk_unified_ideograph(c) || is_between(c, 0x3400, 0x4DBF);
}

constexpr bool is_fullwidth_form(char16_t c)
{
    return is_between(c, 0xFF01, 0xFF5E);
}

constexpr bool is_fullwidth_alnum(char16_t c)
{
    return is_among(c, {{0xFF10, 0xFF19}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}});
}

// Numbers

inline constexpr char16_t arabic_indic_zero = 0x0660;
inline constexpr char16_t persian_zero = 0x06F0;

constexpr bool is_arabic_indic_digit(char16_t c)
{
    return is_between(c, arabic_indic_zero, arabic_indic_zero + 9);
}

constexpr bool is_extended_arabic_indic_digit(char16_t c)
{
    return is_between(c, persian_zero, persian_zero + 9);
}

constexpr bool is_circled_number(char16_t c)
{
    return is_between(c, 0x2460, 0x2473);
}

constexpr bool is_chinese_numeral(char16_t c)
{
    return is_among(c, {0x3007, 0x4E00, 0x4E03, 0x4E09, 0x4E5D, 0x4E8C, 0x4E94, 0x516B, 0x516D, 0x56DB});
}

constexpr bool is_digit_like(char16_t c)
{
    return is_ascii_digit(c) || is_chinese_numeral(c) || is_circled_number(c);
}

// Punctuation and symbols

constexpr bool is_currency_symbol(char16_t c)
{
    return is_between(c, 0x20A0, 0x20BA);
}

constexpr bool is_general_punctuation(char16_t c)
{
    return is_between(c, 0x2010, 0x206F);
}

/// The marks of running text. Full-width forms are not among them.
constexpr bool is_punctuation_char(char16_t c)
{
    // clang-format off
    return (is_printable_ascii(c) && !is_latin_letter_or_digit(c)) ||
           is_among(c, {0x2014, 0x2015, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x203B,
                        0x3001, 0x3002, 0x3005, {0x3007, 0x3012}, {0x3014, 0x3017}, 0x3036});
    // clang-format on
}

/// Widens `is_punctuation_char` to whole blocks, and to the Arabic and full-width marks.
constexpr bool is_punctuation_or_symbol(char16_t c)
{
    return is_punctuation_char(c) || is_general_punctuation(c) || is_arabic_punctuation(c) ||
           is_among(c, {{0x3000, 0x303F}, 0x30FB}) || (is_fullwidth_form(c) && !is_fullwidth_alnum(c));
}

constexpr bool is_bullet_char(char16_t c)
{
    return is_among(
        c, {'*', '~', 0x2022, 0x21D2, 0x25A0, 0x25A1, 0x25BA, 0x25C4, 0x2666, 0x2713, 0x2756, 0x2794});
}

constexpr bool is_cjk_symbol(char16_t c)
{
    // clang-format off
    return is_among(c, {0x2103, {0x2190, 0x2193}, 0x21D2, 0x21D4, 0x25A0, 0x25A1, 0x25B2, 0x25B3,
                        0x25BC, 0x25BD, 0x25C6, 0x25C7, 0x25CE, 0x25CF});
    // clang-format on
}

}  // namespace common

#include "common/text/unicode/folding.h"

#include "common/text/unicode/char_tests.h"

namespace common {
namespace {

constexpr int fullwidth_shift = 0xFEE0;
constexpr char16_t long_vowel_mark = 0x30FC, middle_dot = 0xB7, white_square = 0x25A1;

// clang-format off
/// From normal to vertical; the same pairs serve the way back.
constexpr CharPair vertical_forms[] = {
    {0x3016, 0xFE17}, {0x3017, 0xFE18}, {0x2026, 0xFE19}, {0x2025, 0xFE30}, {0x2014, 0xFE31},
    {0x2013, 0xFE32}, {u'_',   0xFE33}, {0xFF08, 0xFE35}, {0xFF09, 0xFE36}, {0xFF5B, 0xFE37},
    {0xFF5D, 0xFE38}, {0x3014, 0xFE39}, {0x3015, 0xFE3A}, {0x3010, 0xFE3B}, {0x3011, 0xFE3C},
    {0x300A, 0xFE3D}, {0x300B, 0xFE3E}, {0x3008, 0xFE3F}, {0x3009, 0xFE40}, {0x300C, 0xFE41},
    {0x300D, 0xFE42}, {0x300E, 0xFE43}, {0x300F, 0xFE44}, {0xFF3B, 0xFE47}, {0xFF3D, 0xFE48}};

/// Shapes that are read as vertical forms but never produced.
constexpr CharPair other_vertical_shapes[] = {
    {0x23B4, 0xFF3B}, {0x23B5, 0xFF3D}, {0x23DC, 0xFF08}, {0x23DD, 0xFF09}, {0x23DE, 0xFF5B},
    {0x23DF, 0xFF5D}, {0x23E0, 0x3014}, {0x23E1, 0x3015}, {vertical_long_vowel_mark, long_vowel_mark}};

constexpr CharPair brackets_to_ascii[] = {
    {0xFF08, u'('}, {0xFE59, u'('}, {0xFF09, u')'}, {0xFE5A, u')'},
    {0xFF3B, u'['}, {0xFF3D, u']'}, {0xFF5B, u'{'}, {0xFF5D, u'}'}};

constexpr CharPair curly_quotes[] = {{0x2018, u'\''}, {0x2019, u'\''}, {0x201C, u'"'}, {0x201D, u'"'}};

constexpr CharPair punctuation_folds[] = {
    {0x2605, 0xFF0A}, {u'*', 0xFF0A}, {0x2014, u'-'}, {0x00AD, u'-'}, {0xFF0D, u'-'},
    {0x301C, u'~'}, {0xFF5E, u'~'}, {0x00B5, 0x03BC}, {0x066A, u'%'}};

constexpr CharPair kana_look_alikes[] = {
    {0x30F6, 0x30B1}, {0x30B1, 0x30F6}, {0x30F5, 0x30AB}, {0x30AB, 0x30F5}, {0x529B, 0x30F5},
    {0x30ED, 0x53E3}, {0x53E3, 0x30ED}, {0x30AA, 0x624D}, {0x624D, 0x30AA}};

constexpr CharPair cyrillic_look_alikes[] = {
    {0x0410, u'A'}, {0x0412, u'B'}, {0x0421, u'C'}, {0x0415, u'E'}, {0x041D, u'H'}, {0x0406, u'I'},
    {0x0408, u'J'}, {0x041C, u'M'}, {0x041E, u'O'}, {0x0420, u'P'}, {0x0405, u'S'}, {0x0422, u'T'},
    {0x0425, u'X'}, {0x0423, u'Y'}, {0x04AE, u'Y'}, {0x0430, u'a'}, {0x0441, u'c'}, {0x0435, u'e'},
    {0x04BA, u'h'}, {0x04BB, u'h'}, {0x0456, u'i'}, {0x0458, u'j'}, {0x043E, u'o'}, {0x0440, u'p'},
    {0x0455, u's'}, {0x0445, u'x'}, {0x0443, u'y'}, {0x0401, 0xCB}, {0x0451, 0xEB}, {0x0407, 0xCF},
    {0x0457, 0xEF}, {0x0413, 0x0393}, {0x041F, 0x03A0}, {0x0424, 0x03A6}};

constexpr CharPair greek_look_alikes[] = {
    {0x0391, u'A'}, {0x0392, u'B'}, {0x0395, u'E'}, {0x0396, u'Z'}, {0x0397, u'H'}, {0x0399, u'I'},
    {0x039A, u'K'}, {0x039C, u'M'}, {0x039D, u'N'}, {0x039F, u'O'}, {0x03A1, u'P'}, {0x03A4, u'T'},
    {0x03A5, u'Y'}, {0x03A7, u'X'}, {0x03BF, u'o'}, {0x03AA, 0xCF}, {0x03AB, 0x0178}, {0x03CA, 0xEF},
    {0x03CC, 0xF3}};
// clang-format on

std::u16string each_mapped(std::u16string text, std::span<const CharPair> pairs)
{
    for (char16_t& c : text) c = mapped(c, pairs);
    return text;
}

}  // namespace

char16_t vertical_form_to_normal(char16_t c)
{
    const CharPair* pair = std::ranges::find(vertical_forms, c, &CharPair::to);
    return pair != std::end(vertical_forms) ? pair->from : mapped(c, other_vertical_shapes);
}

char16_t normal_to_vertical_form(char16_t c)
{
    // The narrow and the small brackets share the vertical forms of the wide ones.
    const char16_t ascii = mapped(c, brackets_to_ascii);
    const bool bracket = is_among(ascii, {'(', ')', '[', ']', '{', '}'});
    return mapped(bracket ? ascii_to_fullwidth(ascii) : c, vertical_forms);
}

bool has_vertical_form(char16_t c)
{
    return normal_to_vertical_form(c) != c || c == long_vowel_mark;
}

bool is_vertical_form(char16_t c)
{
    return is_among(c, {{0xFE17, 0xFE1F}, {0xFE2A, 0xFE48}});
}

std::pair<char16_t, bool> classify_bracket_or_alnum(char16_t c)
{
    return {mapped(c, brackets_to_ascii), has_vertical_form(c) || is_latin_letter_or_digit(c)};
}

char16_t fullwidth_to_ascii(char16_t c)
{
    constexpr char16_t ideographic_space = 0x3000;
    if (c == ideographic_space) return u' ';
    return is_fullwidth_form(c) ? c - fullwidth_shift : mapped(c, curly_quotes);
}

char16_t fullwidth_alnum_to_ascii(char16_t c)
{
    return is_fullwidth_alnum(c) ? c - fullwidth_shift : c;
}

char16_t ascii_to_fullwidth(char16_t c)
{
    return is_printable_ascii(c) ? c + fullwidth_shift : c;
}

bool is_small_kana(char16_t c)
{
    return is_among(c,
                    {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3061, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E,
                     0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE});
}

bool has_small_form(char16_t c)
{
    return is_small_kana(c - 1);
}

bool is_kana_look_alike(char16_t c)
{
    return mapped(c, kana_look_alikes) != c || c == white_square;
}

bool has_kana_partner(char16_t c)
{
    return is_small_kana(c) || has_small_form(c) || is_kana_look_alike(c);
}

char16_t small_kana_to_normal(char16_t c)
{
    if (is_small_kana(c)) return c + 1;
    return has_small_form(c) ? c - 1 : mapped(c, kana_look_alikes);
}

std::u16string cyrillic_look_alikes_to_latin(std::u16string text)
{
    return each_mapped(std::move(text), cyrillic_look_alikes);
}

std::u16string greek_look_alikes_to_latin(std::u16string text)
{
    return each_mapped(std::move(text), greek_look_alikes);
}

char16_t fold_punctuation(char16_t c, Language language)
{
    if (is_among(c, {{0x25A0, 0x25A3}, 0x25CB, 0x25CE, 0x25CF, 0x2022, 0x30FB})) return middle_dot;
    const bool persian = language == Language::persian;
    if (persian && is_arabic_indic_digit(c)) return c - arabic_indic_zero + persian_zero;
    if (!persian && is_extended_arabic_indic_digit(c)) return c - persian_zero + arabic_indic_zero;
    return mapped(mapped(c, curly_quotes), punctuation_folds);
}

}  // namespace common

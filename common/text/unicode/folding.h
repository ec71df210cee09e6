// Mappings between characters that are shapes of one another. Each leaves alone what it does not know.
#pragma once

#include <string>
#include <utility>

#include "common/text/unicode/language.h"

namespace common {

// Vertical forms

/// Unicode has no vertical form of U+30FC, so this private-use unit stands for it.
inline constexpr char16_t vertical_long_vowel_mark = 0xE0FC;

char16_t vertical_form_to_normal(char16_t c);
char16_t normal_to_vertical_form(char16_t c);
/// Also true of U+30FC, which only a font's own substitutions can turn.
bool has_vertical_form(char16_t c);
bool is_vertical_form(char16_t c);

/// The character, with a wide or small bracket folded to ASCII; and whether it has a vertical form or is a
/// Latin letter or digit.
std::pair<char16_t, bool> classify_bracket_or_alnum(char16_t c);

// Width

/// Also folds the curly quotation marks and the ideographic space.
char16_t fullwidth_to_ascii(char16_t c);
char16_t fullwidth_alnum_to_ascii(char16_t c);
char16_t ascii_to_fullwidth(char16_t c);

constexpr char16_t fullwidth_comma()
{
    return 0xFF0C;
}

constexpr char16_t ascii_comma()
{
    return u',';
}

// Kana

bool is_small_kana(char16_t c);
bool has_small_form(char16_t c);
/// Katakana, ideographs and a square that are easily taken for one another.
bool is_kana_look_alike(char16_t c);
bool has_kana_partner(char16_t c);
/// The partner of `c`, in either direction: the normal form of a small kana, the small form of a normal one,
/// or the look-alike.
char16_t small_kana_to_normal(char16_t c);

// Look-alikes

/// Three capitals that have no Latin twin become Greek.
std::u16string cyrillic_look_alikes_to_latin(std::u16string text);
std::u16string greek_look_alikes_to_latin(std::u16string text);

/// One representative each for bullets, stars, dashes, tildes and quotation marks. Eastern digits become
/// Persian for that language and Arabic-Indic for any other.
char16_t fold_punctuation(char16_t c, Language language);

}  // namespace common

// The characters and digits in which a language is written.
//
// The Japanese and Chinese tests consult shared tables, which are read from `directories` when first
// needed. Whatever that reading throws passes through.
#pragma once

#include <string>

#include "common/text/resources/paths.h"
#include "common/text/unicode/language.h"

namespace common {

bool is_latin_charset_char(char16_t c);
bool is_korean_charset_char(char16_t c);
bool is_japanese_charset_char(char16_t c, const SearchPath& directories);
bool is_simplified_chinese_charset_char(char16_t c, const SearchPath& directories);
bool is_traditional_chinese_charset_char(char16_t c, const SearchPath& directories);

/// False for a language that has none of the tests above.
bool is_char_in_language_charset(char16_t c, Language language, const SearchPath& directories);

/// Neither kana, nor Hangul, nor an ideograph that is peculiar to one of the two Chinese scripts. The
/// Chinese table comes from the resources of the project "common".
bool is_outside_cjk_scripts(char16_t c);

/// In decimal. Arabic and Persian have digits of their own; every other language gets ASCII.
std::u16string format_number_for_language(Language language, uint64_t number);

}  // namespace common

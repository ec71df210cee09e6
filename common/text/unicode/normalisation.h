// One spelling for texts that differ only in the shapes of their characters.
//
// Both functions read the file that `locate_unihan_variants` names when they first need it. If that fails
// they pass on the error, and try again on the next call.
#pragma once

#include <string>
#include <string_view>

namespace common {

/// Folds vertical forms, full-width forms, punctuation and Unihan's Z-variants, in this order.
char16_t normalize_char_with_variants(char16_t c);

/// Does that to each unit, and also spells out ellipses, dot leaders, parenthesised numbers and Arabic
/// presentation forms. A line feed is dropped and a tab becomes a space. Throws a `const char*` for a
/// presentation form whose letters are not known.
std::u16string normalize_with_variants(std::u16string_view text);

}  // namespace common

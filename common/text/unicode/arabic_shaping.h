// From Arabic base letters to the presentation forms that a font draws. Texts are in logical order.
#pragma once

#include <string>
#include <string_view>

namespace common {

/// Stands for an alef that is already part of the ligature given for the lam before it.
inline constexpr char16_t absorbed_in_ligature = 0xFFFF;

/// The form of `c` between its neighbours, or 0 when it has no such form. A unit outside U+0621..U+06CF is
/// returned as it is. The zero-width joiner joins on both sides.
char16_t arabic_contextual_form(char16_t previous, char16_t next, char16_t c);

bool arabic_letters_join(char16_t first, char16_t second);

/// The harakat, their isolated presentation forms, and U+0000.
bool is_arabic_diacritic(char16_t c);

/// The isolated form of a haraka; U+FE70..U+FEDF stay as they are. Throws a `std::string` for anything else.
char16_t to_arabic_presentation_form(char16_t c);

/// Harakat and digits do not break a join, joiners and non-joiners are consumed, and a unit that lacks the
/// form which its place asks for stays as it is. Throws a `std::string` for U+0000.
std::u16string shape_arabic_string(std::u16string_view text);

}  // namespace common

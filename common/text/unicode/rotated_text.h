// The notation "rotated(x)" for a character that is drawn turned.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace common {

struct RotatedChar {
    char16_t unit = 0;
    bool rotated = false;

    bool operator==(const RotatedChar&) const = default;
};

/// Throws a `std::u16string` when a marker is not closed right after its one character.
std::vector<RotatedChar> read_rotated_string(std::u16string_view text);

std::u16string rotated_char_to_wstring(RotatedChar c);

/// The same notation in UTF-8.
std::ostream& operator<<(std::ostream& out, RotatedChar c);

}  // namespace common

#include "common/text/unicode/rotated_text.h"

#include <ostream>

#include "common/image/util/utf8.h"

namespace common {
namespace {

constexpr std::u16string_view marker = u"rotated(";

}  // namespace

std::vector<RotatedChar> read_rotated_string(std::u16string_view text)
{
    std::vector<RotatedChar> chars;
    for (std::u16string_view rest = text; !rest.empty();) {
        const bool rotated = rest.starts_with(marker);
        if (rotated) {
            rest.remove_prefix(marker.size());
            if (rest.size() < 2 || rest[1] != u')') {
                throw u"error : unmatched parenthesis while reading string : " + std::u16string(text);
            }
        }
        chars.push_back({rest.front(), rotated});
        rest.remove_prefix(rotated ? 2 : 1);
    }
    return chars;
}

std::u16string rotated_char_to_wstring(RotatedChar c)
{
    return c.rotated ? std::u16string(marker) + c.unit + u')' : std::u16string(1, c.unit);
}

std::ostream& operator<<(std::ostream& out, RotatedChar c)
{
    return out << to_utf8_string(rotated_char_to_wstring(c));
}

}  // namespace common

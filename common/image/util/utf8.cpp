/*
 * Converts between UTF-8 and 16-bit units one sequence at a time, and handles byte-order marks in
 * streams. All decoding goes through `decode_first`, which guards the engine's decoder against
 * short input and settles four-byte sequences itself. The functions for whole texts, raw buffers
 * and single positions differ in how they feed it and in what they do when it returns 0. The
 * validity test does not decode; it only counts leading one bits.
 */
#include "common/image/util/utf8.h"

#include <algorithm>
#include <bit>
#include <istream>
#include <ostream>

#include "common/image/errors.h"
#include "engine/core/log/trace.h"

namespace common {
namespace {

constexpr char16_t replacement_character = 0xFFFD;
constexpr int longest_sequence = 4;
constexpr int longest_decoded = 3;
constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

// Gives 0 for ASCII, 1 for a continuation byte, and the length of the sequence for a lead byte:
// 0xE2 is 11100010, so 3.
int leading_ones(char byte)
{
    return std::countl_one(static_cast<uint8_t>(byte));
}

int decode_first(std::string_view text, char16_t& unit)
{
    if (text.empty()) return 0;
    // A character of four bytes does not fit one unit. The length returned may exceed what is left
    // of `text`, so a caller must compare positions with `<`, as `decode_utf8` does.
    if (leading_ones(text[0]) == longest_sequence) {
        unit = replacement_character;
        return longest_sequence;
    }
    // The zeros stand in for missing bytes. A sequence cut short meets a 0, which is no
    // continuation byte, instead of memory past the end of `text`.
    char terminated[longest_decoded + 1] = {};
    text.copy(terminated, std::clamp(leading_ones(text[0]), 1, longest_decoded));
    return talmir::utf8_decode_unit(terminated, unit);
}

bool skip_mark(std::istream& stream, std::string_view mark)
{
    // Through the buffer, so that a text shorter than the mark does not leave the stream failed.
    std::streambuf& bytes = *stream.rdbuf();
    size_t matched = 0;
    // `sgetc` returns a byte as 0 to 255, or a negative value at the end. Without the cast a mark
    // byte such as 0xEF could be negative and never match.
    for (; matched < mark.size() && bytes.sgetc() == static_cast<uint8_t>(mark[matched]); ++matched) {
        bytes.sbumpc();
    }
    // After a partial match the bytes go back last one first, so that the stream stands where it
    // began.
    if (matched == mark.size()) return true;
    while (matched > 0) stream.putback(mark[--matched]);
    return false;
}

}  // namespace

void decode_utf8(std::string_view in, std::u16string& out)
{
    for (size_t i = 0; i < in.size();) {
        char16_t unit;
        const int length = decode_first(in.substr(i), unit);
        // A length of 0 would leave `i` in place and the loop would never end.
        if (length == 0) throw std::string("The string you want to decode does not fit with utf8 norm");
        out += unit;
        i += length;
    }
}

std::u16string utf8_to_wstring(std::string_view in)
{
    std::u16string out;
    decode_utf8(in, out);
    return out;
}

void encode_utf8(std::u16string_view in, std::string& out)
{
    for (const char16_t unit : in) out += char_to_utf8_string(unit);
}

std::string to_utf8_string(std::u16string_view in)
{
    std::string out;
    encode_utf8(in, out);
    return out;
}

std::string char_to_utf8_string(char16_t unit)
{
    return unit == 0 ? std::string() : talmir::utf8_encode_unit(unit);
}

void copy_wide_text(const char16_t* text, std::u16string& out)
{
    // Replaces `out` rather than appending, and stops at the first unit 0. `text` must not be
    // null.
    out = text;
}

bool is_valid_utf8(const char* text)
{
    while (*text) {
        const int length = leading_ones(*text++);
        // A length of 1 is a continuation byte without a lead. ASCII has length 0 and skips the
        // loop below.
        if (length == 1 || length > longest_sequence) return false;
        for (int i = 1; i < length; ++i) {
            // The terminating 0 has no leading ones, so a sequence cut short fails here before the
            // pointer can pass the end.
            if (leading_ones(*text++) != 1) return false;
        }
    }
    return true;
}

void encode_utf8_unit(char16_t unit, uint8_t* out)
{
    const std::string bytes = talmir::utf8_encode_unit(unit);
    // The extra byte is the terminator of `c_str`, so `out` needs room for four bytes.
    std::copy_n(bytes.c_str(), bytes.size() + 1, out);
}

int utf8_decode_unit_n(const uint8_t* bytes, char16_t* unit, int available)
{
    return decode_first({reinterpret_cast<const char*>(bytes), static_cast<size_t>(std::max(available, 0))},
                        *unit);
}

char16_t utf8_to_code_point(const uint8_t* begin, const uint8_t* end)
{
    throw_unless(begin != end,
                 "trying to converting a string from utf-8 to raw unicode - but string is empty");
    char16_t unit;
    throw_unless(utf8_decode_unit_n(begin, &unit, std::min<ptrdiff_t>(end - begin, longest_sequence)) > 0,
                 "trying to converting a string from utf-8 to raw unicode - but string is not proper utf-8");
    return unit;
}

char16_t utf8_unit_at(const uint8_t* p)
{
    // A continuation byte does not decode by itself, so the search steps back to its lead. For E2
    // 82 AC with `p` at AC, the bytes AC and 82 fail and E2 succeeds at `back` = 2.
    for (int back = 0; back < longest_sequence; ++back) {
        char16_t unit;
        if (utf8_decode_unit_n(p - back, &unit, longest_decoded) > 0) return unit;
    }
    return 0;
}

bool has_utf8_bom(std::istream& stream)
{
    return skip_mark(stream, utf8_bom);
}

bool has_utf16_bom(std::istream& stream, bool little_endian)
{
    return skip_mark(stream, little_endian ? "\xFF\xFE" : "\xFE\xFF");
}

void write_utf8_bom(std::ostream& stream)
{
    stream.write(utf8_bom.data(), utf8_bom.size());
}

}  // namespace common

// UTF-8 to and from text of 16-bit units. Any four-byte sequence decodes to U+FFFD, and a surrogate is
// encoded on its own.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace common {

/// Appends to `out`. Malformed or overlong input throws a `std::string`, and what came before it stays.
void decode_utf8(std::string_view in, std::u16string& out);
std::u16string utf8_to_wstring(std::string_view in);

/// Appends to `out`. A unit 0 adds nothing.
void encode_utf8(std::u16string_view in, std::string& out);
std::string to_utf8_string(std::u16string_view in);
std::string char_to_utf8_string(char16_t unit);

void copy_wide_text(const char16_t* text, std::u16string& out);

/// Tests only that each lead byte has its continuation bytes.
bool is_valid_utf8(const char* text);

/// Writes up to three bytes and a terminating 0.
void encode_utf8_unit(char16_t unit, uint8_t* out);

/// Returns the length of the sequence at `bytes`; 0 when it is malformed, overlong or cut short. A four-byte
/// lead gives 4 whatever follows. No more than `available` bytes are read.
int utf8_decode_unit_n(const uint8_t* bytes, char16_t* unit, int available);

/// The first unit of a text. Throws when there is none.
char16_t utf8_to_code_point(const uint8_t* begin, const uint8_t* end);

/// The unit of the sequence that holds the byte at `p`, or 0. It may read three bytes before and two after.
char16_t utf8_unit_at(const uint8_t* p);

// These consume a byte-order mark, and leave anything else to be read.
bool has_utf8_bom(std::istream& stream);
bool has_utf16_bom(std::istream& stream, bool little_endian);

void write_utf8_bom(std::ostream& stream);

}  // namespace common

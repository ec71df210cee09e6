// Pixels, spans and 64-pixel words of a 1-bit row. Nothing here touches a byte that holds none of the
// pixels that it was asked about.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/raster/views.h"

namespace talmir {

static_assert(std::endian::native == std::endian::little);

/// The values are those of the `colour` arguments of the interface.
enum class Colour { black = 0, white = 1 };

constexpr Colour opposite(Colour colour)
{
    return colour == Colour::black ? Colour::white : Colour::black;
}

/// Any value but 0 means white.
constexpr Colour colour_from_code(int64_t code)
{
    return code == 0 ? Colour::black : Colour::white;
}

inline bool is_black(const uint8_t* row, int x)
{
    return row[x >> 3] & (0x80 >> (x & 7));
}

inline void set_black(uint8_t* row, int x)
{
    row[x >> 3] |= 0x80 >> (x & 7);
}

inline void set_white(uint8_t* row, int x)
{
    row[x >> 3] &= ~(0x80 >> (x & 7));
}

/// 64 pixels, the leftmost in the most significant bit.
using Word = uint64_t;
inline constexpr int word_bits = 64;
inline constexpr Word all_black = ~Word{0};

constexpr Word solid_word(Colour colour)
{
    return colour == Colour::black ? all_black : 0;
}

constexpr int words_for(int64_t width)
{
    return static_cast<int>((width + word_bits - 1) / word_bits);
}

/// A word whose first `n` pixels are black, for `n` from 0 to 64.
constexpr Word first_pixels(int n)
{
    return n >= word_bits ? all_black : ~(all_black >> n);
}

/// The word with its pixels in the opposite order.
constexpr Word mirrored(Word word)
{
    word = __builtin_bswap64(word);
    word = (word & 0x0F0F0F0F0F0F0F0F) << 4 | (word >> 4 & 0x0F0F0F0F0F0F0F0F);
    word = (word & 0x3333333333333333) << 2 | (word >> 2 & 0x3333333333333333);
    return (word & 0x5555555555555555) << 1 | (word >> 1 & 0x5555555555555555);
}

inline Word load_word(const uint8_t* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return __builtin_bswap64(word);
}

inline void store_word(uint8_t* bytes, Word word)
{
    word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, sizeof word);
}

/// Word `index` of a row of `width` pixels. Pixels beyond the width read as those of `outside`.
inline Word read_word(const uint8_t* row, int width, int index, Word outside = 0)
{
    const int64_t pixels = width - int64_t{index} * word_bits;
    if (pixels >= word_bits) [[likely]] {
        return load_word(row + ptrdiff_t{index} * 8);
    }
    if (pixels <= 0) return outside;

    const int n = static_cast<int>(pixels);
    const int bytes = (n + 7) >> 3;
    const uint8_t* first = row + ptrdiff_t{index} * 8;
    Word word = 0;
    if (index > 0) {
        word = load_word(first + bytes - 8) << (word_bits - 8 * bytes);
    } else {
        for (int i = 0; i < bytes; ++i) word |= Word{first[i]} << (56 - 8 * i);
    }
    return (word & first_pixels(n)) | (outside & ~first_pixels(n));
}

/// Writes word `index` of a row of `width` pixels. Bits beyond the width stay as they are.
inline void write_word(uint8_t* row, int width, int index, Word word)
{
    uint8_t* byte = row + ptrdiff_t{index} * 8;
    int n = width - index * word_bits;
    if (n >= word_bits) [[likely]] {
        return store_word(byte, word);
    }

    for (; n >= 8; n -= 8, word <<= 8) *byte++ = static_cast<uint8_t>(word >> 56);
    if (n > 0) *byte ^= (*byte ^ word >> 56) & ~(0xFF >> n);
}

/// The 64 pixels from column `x` on. `x` may be negative; pixels outside the row read as white.
inline Word read_pixels(const uint8_t* row, int width, int x)
{
    if (x >= 0 && width - x >= word_bits + 8) [[likely]] {
        const uint8_t* first = row + (x >> 3);
        return load_word(first) << (x & 7) | first[8] >> (8 - (x & 7));
    }
    const int index = x >> 6;
    const int shift = x & 63;
    const Word left = index >= 0 ? read_word(row, width, index) : 0;
    const Word right = index >= -1 ? read_word(row, width, index + 1) : 0;
    return shift ? left << shift | right >> (word_bits - shift) : left;
}

/// Gives pixels x0 .. x1 - 1 the `colour`. An empty span changes nothing.
inline void paint_span(uint8_t* row, int x0, int x1, Colour colour)
{
    if (x0 >= x1) return;
    const auto ink = static_cast<uint8_t>(solid_word(colour));
    const auto blend = [ink](uint8_t& byte, int mask) { byte = (byte & ~mask) | (ink & mask); };
    uint8_t* first = row + (x0 >> 3);
    uint8_t* last = row + ((x1 - 1) >> 3);
    const int head = 0xFF >> (x0 & 7);
    const int tail = 0xFF80 >> ((x1 - 1) & 7);

    // Whether a short span crosses a byte is a coin toss, so that case takes no branch.
    const int whole = first == last ? 0 : 0xFF;
    blend(*first, head & (tail | whole));
    blend(*last, tail & (head | whole));
    if (last - first > 1) std::memset(first + 1, ink, last - first - 1);
}

/// Clears the `n` pixels from `x` on.
inline void clear_bit_range(uint8_t* row, int x, int n)
{
    paint_span(row, x, x + n, Colour::white);
}

/// Sets the `n` pixels from `x` on when `value` is 1, and clears them otherwise.
inline void fill_bit_run(uint8_t* row, int x, int n, int value)
{
    paint_span(row, x, x + n, value == 1 ? Colour::black : Colour::white);
}

/// Replaces the `n` pixels of `dst` from `dst_x` on by `combine(dst pixels, src pixels)`, a word at a time,
/// with the pixels of `src` from `src_x` on. The two spans must not overlap.
template <class Combine>
void combine_span(uint8_t* dst, int dst_x, const uint8_t* src, int src_x, int n, Combine combine)
{
    if (n <= 0) return;
    dst += dst_x >> 3;
    const int lead = dst_x & 7;
    const int end = lead + n;
    for (int i = 0, words = words_for(end); i < words; ++i) {
        const Word old = read_word(dst, end, i);
        const Word made = combine(old, read_pixels(src, src_x + n, src_x - lead + i * word_bits));
        const Word kept = i == 0 ? first_pixels(lead) : 0;
        write_word(dst, end, i, (old & kept) | (made & ~kept));
    }
}

inline void copy_span(uint8_t* dst, int dst_x, const uint8_t* src, int src_x, int n)
{
    combine_span(dst, dst_x, src, src_x, n, [](Word, Word from) { return from; });
}

inline void or_span(uint8_t* dst, int dst_x, const uint8_t* src, int src_x, int n)
{
    combine_span(dst, dst_x, src, src_x, n, [](Word to, Word from) { return to | from; });
}

/// Whether one of pixels x0 .. x1 - 1 has the `colour`.
inline bool span_has(const uint8_t* row, int x0, int x1, Colour colour)
{
    if (x0 >= x1) return false;
    const Word other = solid_word(opposite(colour));
    Word skipped = first_pixels(x0 & 63);
    for (int i = x0 >> 6, words = words_for(x1); i < words; ++i, skipped = 0) {
        if ((read_word(row, x1, i, other) ^ other) & ~skipped) return true;
    }
    return false;
}

/// The number of black pixels among x0 .. x1 - 1.
int count_span(const uint8_t* row, int x0, int x1);

}  // namespace talmir

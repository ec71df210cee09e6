// Views of pixels that somebody else owns, and the rectangles that select a part of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace talmir {

/// Half-open: columns x0 <= x < x1, rows y0 <= y < y1.
struct Rect {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;

    constexpr int width() const { return x1 - x0; }
    constexpr int height() const { return y1 - y0; }
    constexpr bool empty() const { return x0 >= x1 || y0 >= y1; }
    constexpr bool contains(int x, int y) const { return x0 <= x && x < x1 && y0 <= y && y < y1; }
    constexpr bool contains(const Rect& r) const
    {
        return x0 <= r.x0 && r.x1 <= x1 && y0 <= r.y0 && r.y1 <= y1;
    }
    constexpr Rect grown(int margin) const { return {x0 - margin, x1 + margin, y0 - margin, y1 + margin}; }
    constexpr bool operator==(const Rect&) const = default;
};

constexpr Rect united(const Rect& a, const Rect& b)
{
    return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1)};
}

constexpr Rect intersected(const Rect& a, const Rect& b)
{
    return {std::max(a.x0, b.x0), std::min(a.x1, b.x1), std::max(a.y0, b.y0), std::min(a.y1, b.y1)};
}

/// The direction of a pass that exists for rows and for columns.
enum class Axis { horizontal, vertical };

constexpr Axis across(Axis axis)
{
    return axis == Axis::horizontal ? Axis::vertical : Axis::horizontal;
}

/// The bytes that `width` pixels of `bits_per_pixel` occupy.
constexpr ptrdiff_t bytes_for(int64_t width, int bits_per_pixel = 1)
{
    return (width * bits_per_pixel + 7) / 8;
}

/// The row length of a 1-bit image whose rows are whole 32-bit words.
constexpr ptrdiff_t word_stride(int64_t width)
{
    return (width + 31) / 32 * 4;
}

/// `height` rows of `width` pixels, `stride` bytes apart. `Byte` is const in a read-only view.
template <class Byte, int BitsPerPixel>
struct View {
    static constexpr int bits_per_pixel = BitsPerPixel;

    Byte* data = nullptr;
    int height = 0;
    int width = 0;
    ptrdiff_t stride = 0;

    Byte* row(int y) const { return data + y * stride; }
    bool empty() const { return height <= 0 || width <= 0; }
    Rect bounds() const { return {0, width, 0, height}; }
    /// The bytes of a row that hold pixels.
    ptrdiff_t row_bytes() const { return bytes_for(width, BitsPerPixel); }
    /// The bytes of all rows, padding included.
    size_t size_bytes() const { return static_cast<size_t>(height) * stride; }

    /// Rows y0 .. y1 - 1.
    View rows(int y0, int y1) const { return {row(y0), y1 - y0, width, stride}; }
    /// The pixels of `r`, which in a 1-bit view must start on a byte.
    View part(const Rect& r) const
    {
        return {row(r.y0) + bytes_for(r.x0, BitsPerPixel), r.height(), r.width(), stride};
    }

    operator View<const uint8_t, BitsPerPixel>() const { return {data, height, width, stride}; }
    View<const uint8_t, BitsPerPixel> read_only() const { return *this; }
};

/// The leftmost pixel is the most significant bit, and a set bit is black.
using Bitmap = View<uint8_t, 1>;
using ConstBitmap = View<const uint8_t, 1>;

template <int BytesPerPixel>
using Pixels = View<uint8_t, 8 * BytesPerPixel>;
template <int BytesPerPixel>
using ConstPixels = View<const uint8_t, 8 * BytesPerPixel>;

/// 0 is black and 255 white.
using Grey = Pixels<1>;
using ConstGrey = ConstPixels<1>;
using Rgb = Pixels<3>;
using ConstRgb = ConstPixels<3>;

/// The same bitmap with the padding bits of its rows counted as pixels.
template <class Byte>
View<Byte, 1> with_padding(View<Byte, 1> bitmap)
{
    return {bitmap.data, bitmap.height, static_cast<int>(bitmap.stride * 8), bitmap.stride};
}

/// Whether two bitmaps have one size and row length.
inline bool same_layout(ConstBitmap a, ConstBitmap b)
{
    return a.bounds() == b.bounds() && a.stride == b.stride;
}

/// Whether the buffers of two images share a byte.
template <class ByteA, class ByteB, int Bits>
bool buffers_overlap(View<ByteA, Bits> a, View<ByteB, Bits> b)
{
    const auto a0 = reinterpret_cast<uintptr_t>(a.data), b0 = reinterpret_cast<uintptr_t>(b.data);
    return !a.empty() && std::max(a0, b0) < std::min(a0 + a.size_bytes(), b0 + b.size_bytes());
}

/// Copies the bytes that hold the pixels of `src` to the top left of `dst`.
template <class Byte, int Bits>
void copy_rows(View<Byte, Bits> src, View<uint8_t, Bits> dst)
{
    if (src.empty()) return;
    for (int y = 0; y < src.height; ++y) std::memcpy(dst.row(y), src.row(y), src.row_bytes());
}

/// Sets the bytes that hold the pixels of `view`.
template <int Bits>
void fill_rows(View<uint8_t, Bits> view, uint8_t value)
{
    if (view.empty()) return;
    for (int y = 0; y < view.height; ++y) std::memset(view.row(y), value, view.row_bytes());
}

}  // namespace talmir

/*
 * Combines and counts 1-bit images at three levels of precision. Whole buffers go through one flat
 * loop over all bytes, which pairs them by offset and so needs equal layouts. The strided
 * functions run the same loop anew for each row, so the row lengths may differ. Rectangles go
 * through span functions that work to the pixel, and a rectangle is checked before the rows are
 * touched, except in `bitmap_or_rect_pixels`, which leaves that to its caller.
 */
#include "engine/core/raster/bitmap_ops.h"

#include <functional>

namespace talmir {
namespace {

/// A flat loop, which the compiler turns into vector code wherever the buffers do not overlap.
template <class Combine>
void combine_bytes(uint8_t* dst, const uint8_t* src, size_t count, Combine combine)
{
    for (size_t i = 0; i < count; ++i) dst[i] = static_cast<uint8_t>(combine(dst[i], src[i]));
}

template <class Combine>
void combine_buffers(Bitmap dst, ConstBitmap src, Combine combine)
{
    // The count is unsigned, so a negative size must be stopped before it turns into a huge one.
    if (dst.height > 0 && dst.stride > 0) combine_bytes(dst.data, src.data, dst.size_bytes(), combine);
}

template <class Combine>
void combine_rows(Bitmap dst, ConstBitmap src, Combine combine)
{
    if (src.empty()) return;
    for (int y = 0; y < src.height; ++y) combine_bytes(dst.row(y), src.row(y), src.row_bytes(), combine);
}

constexpr auto and_not = [](uint8_t to, uint8_t from) { return to & ~from; };

bool sides_inside(ConstBitmap bitmap, Rect rect)
{
    // Columns are measured against the padded row: a stride of 4 admits sides up to 32, whatever
    // the width.
    return std::min({rect.x0, rect.x1, rect.y0, rect.y1}) >= 0 &&
           std::max(rect.x0, rect.x1) <= 8 * bitmap.stride && std::max(rect.y0, rect.y1) <= bitmap.height;
}

}  // namespace

void bitmap_and(Bitmap dst, ConstBitmap src)
{
    combine_buffers(dst, src, std::bit_and());
}

void bitmap_andnot(Bitmap dst, ConstBitmap src)
{
    combine_buffers(dst, src, and_not);
}

void bitmap_or(Bitmap dst, ConstBitmap src)
{
    combine_buffers(dst, src, std::bit_or());
}

void bitmap_xor(Bitmap dst, ConstBitmap src)
{
    combine_buffers(dst, src, std::bit_xor());
}

void bitmap_invert(Bitmap bitmap)
{
    bitmap_not_words(bitmap, bitmap);
}

void bitmap_not_words(ConstBitmap src, Bitmap dst)
{
    // Ignores the old byte of `dst`, and reads each byte before writing it, so inverting in place
    // works.
    combine_buffers(dst, src, [](uint8_t, uint8_t from) { return ~from; });
}

int64_t count_black_bits(ConstBitmap bitmap)
{
    // A negative height would fail the rectangle's check and give -1 instead of 0.
    if (bitmap.height < 1) return 0;
    return count_black_bits_rect(bitmap, with_padding(bitmap).bounds());
}

void swap_bitmap_words(Bitmap bitmap)
{
    // Words are counted from the start of the buffer, not of each row. Of 10 bytes, the last two
    // stay as they are.
    for (ptrdiff_t i = 0, size = bitmap.height * bitmap.stride; i + 4 <= size; i += 4) {
        std::reverse(bitmap.data + i, bitmap.data + i + 4);
    }
}

void bitmap_and_strided(Bitmap dst, ConstBitmap src)
{
    combine_rows(dst, src, std::bit_and());
}

void bitmap_andnot_strided(Bitmap dst, ConstBitmap src)
{
    combine_rows(dst, src, and_not);
}

void bitmap_or_strided(Bitmap dst, ConstBitmap src)
{
    combine_rows(dst, src, std::bit_or());
}

void bitmap_xor_strided(Bitmap dst, ConstBitmap src)
{
    combine_rows(dst, src, std::bit_xor());
}

void bitmap_or_rect_pixels(Bitmap dst, ConstBitmap src, Rect rect)
{
    for (int y = rect.y0; y < rect.y1; ++y) or_span(dst.row(y), rect.x0, src.row(y), rect.x0, rect.width());
}

int bitmap_or_rect(Bitmap dst, ConstBitmap src, Rect rect)
{
    if (!sides_inside(dst, rect)) return -1;
    bitmap_or_rect_pixels(dst, src, rect);
    return 0;
}

int64_t count_black_bits_rect(ConstBitmap bitmap, Rect rect)
{
    if (!sides_inside(bitmap, rect)) return -1;
    int64_t count = 0;
    for (int y = rect.y0; y < rect.y1; ++y) count += count_span(bitmap.row(y), rect.x0, rect.x1);
    return count;
}

}  // namespace talmir

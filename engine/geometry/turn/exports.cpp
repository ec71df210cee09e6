/*
 * Entry points that turn a page by right angles, 1-bit pages and pages of whole-byte pixels apart.
 * The arguments are checked, the raw pointers become views, and turn_bitmap or
 * rotate_bytes_orthogonal does the work, all within guarded, whose result is the status returned.
 * The three calls with a fixed angle go through qim_rotate_bitmap, so its checks hold for them
 * too.
 */
#include "engine/core/boundary.h"
#include "engine/geometry/turn/turn.h"
#include "talmir.h"

using namespace talmir;

namespace {

// Relies on the values of Turn being consecutive: 1 to 3 pass, 0 and 4 do not.
bool is_turn(int32_t mode)
{
    return mode >= static_cast<int>(Turn::counter_clockwise) && mode <= static_cast<int>(Turn::clockwise);
}

template <class Byte>
View<Byte, 8> checked_packed_bytes(Byte* data, int32_t height, int32_t width, int32_t pixel_size)
{
    // Multiplied in 64 bits, as the product of two 32-bit factors can overflow an int. It also
    // serves as the stride, so the rows lie back to back.
    const int64_t row_bytes = int64_t{width} * pixel_size;
    return checked_grey(data, height, row_bytes, row_bytes);
}

}  // namespace

int32_t qim_rotate_bitmap(int32_t mode, const uint8_t* src, int32_t height, int32_t width,
                          int32_t bytes_per_line, uint8_t* dst, int32_t dst_size, int32_t* out_bytes_per_line)
{
    // An unknown mode counts as success here and leaves the outputs untouched, while
    // qim_rotate_color fails on it.
    if (!is_turn(mode)) return status_ok;
    return guarded([&] {
        const auto turn = static_cast<Turn>(mode);
        const ConstBitmap page = checked_bitmap(src, height, width, bytes_per_line);
        const Bitmap turned = turn == Turn::half ? checked_bitmap(dst, height, width, bytes_per_line)
                                                 : checked_bitmap(dst, width, height, word_stride(height));
        // A quarter turn needs room for one row per bit of a source line, padding included, though
        // the turned page has only width rows. With width 100, height 50 and 16 bytes per line,
        // that is 128 rows of 8 bytes: dst_size must be at least 1024, not 800.
        const int64_t rows_of_room = turn == Turn::half ? height : page.stride * 8;
        require(bytes_per_line % 4 == 0 && rows_of_room * turned.stride <= dst_size);
        require(dst != nullptr || turned.size_bytes() == 0);
        checked(out_bytes_per_line) = static_cast<int32_t>(turned.stride);
        turn_bitmap(turn, page, turned);
    });
}

int32_t qim_rotate_090(const uint8_t* src, int32_t width, int32_t height, int32_t bytes_per_line,
                       uint8_t* dst, int32_t dst_size, int32_t* out_bytes_per_line)
{
    // The width comes before the height in this signature and after it in qim_rotate_bitmap, so
    // the two change places.
    return qim_rotate_bitmap(static_cast<int32_t>(Turn::clockwise), src, height, width, bytes_per_line, dst,
                             dst_size, out_bytes_per_line);
}

int32_t qim_rotate_180(const uint8_t* src, int32_t width, int32_t height, int32_t bytes_per_line,
                       uint8_t* dst, int32_t dst_size, int32_t* out_bytes_per_line)
{
    return qim_rotate_bitmap(static_cast<int32_t>(Turn::half), src, height, width, bytes_per_line, dst,
                             dst_size, out_bytes_per_line);
}

int32_t qim_rotate_270(const uint8_t* src, int32_t width, int32_t height, int32_t bytes_per_line,
                       uint8_t* dst, int32_t dst_size, int32_t* out_bytes_per_line)
{
    return qim_rotate_bitmap(static_cast<int32_t>(Turn::counter_clockwise), src, height, width,
                             bytes_per_line, dst, dst_size, out_bytes_per_line);
}

int32_t qim_rotate_color(int32_t mode, int32_t bytes_per_pixel, const uint8_t* src, int32_t height,
                         int32_t width, uint8_t* dst, int32_t* out_height, int32_t* out_width)
{
    return guarded([&] {
        require(is_turn(mode) && bytes_per_pixel >= 1 && out_height && out_width);
        const auto turn = static_cast<Turn>(mode);
        const int32_t turned_height = turn == Turn::half ? height : width;
        const int32_t turned_width = turn == Turn::half ? width : height;
        // The turned size is stored only after the turn, so a failed check leaves both outputs as
        // they were.
        rotate_bytes_orthogonal(turn, bytes_per_pixel,
                                checked_packed_bytes(src, height, width, bytes_per_pixel),
                                checked_packed_bytes(dst, turned_height, turned_width, bytes_per_pixel));
        *out_height = turned_height;
        *out_width = turned_width;
    });
}

/*
 * Filters 1-bit images with 3 x 3 maps and with run passes that work in place on a copy of the
 * source, and rescales them.
 */
#include "engine/segment/mrc/mask/morphology.h"

#include "engine/core/boundary.h"
#include "engine/core/morphology/neighbourhood.h"
#include "engine/core/morphology/run_passes.h"
#include "engine/core/raster/bitmap_ops.h"
#include "engine/core/raster/bitmap_scaling.h"

namespace talmir {
namespace {

/// What is this long in both directions is no part of a line.
constexpr int blob_size = 16;

void keep_lines(logger_holder* log, Axis along, int length, Bitmap thin)
{
    // Thickening joins a line that steps aside: 30 pixels in row 5 followed by 30 in row 6 become
    // runs of 60, which a `length` of 50 keeps. The caller must mask off the added pixels.
    require_ok(dilate_runs(log, across(along), 1, thin, thin.bounds()));
    require_ok(remove_short_runs(log, along, length, thin, thin.bounds()));
}

}  // namespace

void mrc_remove_isolated_pixels(ConstBitmap src, Bitmap dst)
{
    if (src.empty()) return;
    map_3x3(with_padding(src), with_padding(dst), rules::drop_isolated);
    for (const int y : {0, src.height - 1}) std::copy_n(src.row(y), src.stride, dst.row(y));
    for (int y = 1; y < src.height - 1; ++y) {
        for (const ptrdiff_t byte : {ptrdiff_t{0}, src.stride - 1}) dst.row(y)[byte] = src.row(y)[byte];
    }
}

void dilate_bits_3x3(ConstBitmap src, Bitmap dst)
{
    map_3x3(with_padding(src), with_padding(dst), rules::dilate);
}

int mrc_erode_copy(logger_holder* log, int depth, ConstBitmap src, Bitmap dst)
{
    copy_rows(with_padding(src), with_padding(dst));
    if (erode_runs_h(log, depth, dst, dst.bounds()) < 0) return status_failed;
    return erode_runs_v(log, depth, dst, dst.bounds());
}

int mrc_find_line_structures(logger_holder* log, int length, ConstBitmap src, Bitmap lines)
{
    return guarded([&] {
        copy_rows(with_padding(src), with_padding(lines));
        require_ok(remove_short_runs_h(log, blob_size, lines, lines.bounds()));
        require_ok(remove_short_runs_v(log, blob_size, lines, lines.bounds()));
        // Only blobs are left in `lines` here, so this turns them into the rest of `src`. A bar 40
        // wide and 5 high lost its short columns above and comes back.
        bitmap_xor(lines, src);

        // Has to be copied before the horizontal search erases the upright lines.
        const BitPlane upright = BitPlane::copy_of(lines);
        keep_lines(log, Axis::horizontal, length, lines);
        keep_lines(log, Axis::vertical, length, upright);
        bitmap_or(lines, upright);
        bitmap_and(lines, src);
    });
}

int rescale_bitonal_fixed(ConstBitmap src, Bitmap dst)
{
    constexpr int fraction_bits = 14;
    // Weights of 14 fraction bits in each direction multiply to 28 bits, so half a pixel is 1 <<
    // 27.
    constexpr int half = 1 << (2 * fraction_bits - 1);
    return guarded([&] { return scale_bitmap({fraction_bits, half + 1}, src, dst); });
}

}  // namespace talmir

/*
 * Levels a 1-bit page in one of three ways, chosen by the slope: a plain copy for none, small
 * components moved whole up to a slope of 32, and a shear of everything beyond that. The limits
 * are checked before the first write, so a page that is refused leaves `dst` as it was. Both
 * drawing ways touch `dst` only where there is ink, so it has to be cleared ahead of them.
 */
#include "engine/geometry/deskew/bitmap_deskew.h"

#include "engine/geometry/deskew/progress.h"

namespace talmir {
namespace {

/// Beyond this slope hardly a glyph is small enough to be moved whole.
constexpr skew_angle steepest_by_runs = 32;
constexpr int widest_result_by_runs = 32768;
constexpr int largest_size = UINT16_MAX;

bool within_limits(ConstBitmap bitmap)
{
    return bitmap.height <= largest_size && bitmap.width <= largest_size && bitmap.stride <= largest_size;
}

void clear(Bitmap bitmap)
{
    std::fill_n(bitmap.data, bitmap.size_bytes(), 0);
}

void copy_ink(Colour ink, const uint8_t* src, size_t bytes, uint8_t* dst)
{
    // With black ink this is 0 and the pixels pass unchanged; with white ink it is 0xFF, so 0xF0
    // becomes 0x0F.
    const auto paper = static_cast<uint8_t>(solid_word(opposite(ink)));
    std::transform(src, src + bytes, dst, [paper](uint8_t pixels) { return pixels ^ paper; });
}

void copy_to_corner(Colour ink, ConstBitmap src, Bitmap dst, Progress progress)
{
    progress.report(0);
    clear(dst);
    for (int y = 0; y < src.height; ++y) copy_ink(ink, src.row(y), src.row_bytes(), dst.row(y));
    progress.report(1);
}

}  // namespace

void copy_with_padding(Colour ink, ConstBitmap src, Bitmap dst, skrot_progress_callback callback)
{
    const Progress progress{callback, 1};
    progress.report(0);
    copy_ink(ink, src.data, src.size_bytes(), dst.data);
    progress.report(1);
}

void deskew_bitmap(skew_angle slope, Colour ink, ConstBitmap src, Bitmap dst,
                   skrot_progress_callback progress)
{
    if (slope == 0) return copy_to_corner(ink, src, dst, {progress, 1});

    require(within_limits(src) && within_limits(dst));
    if (std::abs(slope) > steepest_by_runs) {
        clear(dst);
        rotate_bitmap_shear(slope, ink, src, dst, progress);
    } else {
        const Dimensions deskewed = deskewed_size(slope, {src.height, src.width});
        require(std::max(src.height, src.width) <= max_coordinate && deskewed.width <= widest_result_by_runs);
        clear(dst);
        // When memory runs out here, `dst` has already been cleared and may be partly drawn.
        require_ok(rotate_bitmap_runs(nullptr, slope, ink, src, dst, progress));
    }
}

}  // namespace talmir

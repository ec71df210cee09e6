// Candidates are chosen by shape: long thin lines, and of the rest the components that are neither large nor
// thick. The blobs left over may be the ground of light text, so their complement is searched the same way.
// Each candidate must then stand out from its surroundings in the grey page, a light one in its negative.
#include "engine/segment/mrc/mask/mask.h"

#include "engine/core/raster/bitmap_ops.h"
#include "engine/segment/mrc/mask/morphology.h"

namespace talmir {
namespace {

ShapeLimits shape_limits(const mrc_handle& handle, int line_length)
{
    return {handle.inverted_text != 0, handle.min_pixels, line_length, handle.max_height,
            handle.max_thickness};
}

void despeckle(const ShapeLimits& limits, Bitmap bitmap)
{
    if (limits.min_pixels > 0) mrc_remove_isolated_pixels(BitPlane::copy_of(bitmap), bitmap);
}

/// Moves the lines of `bitmap` into `lines`.
void set_lines_aside(logger_holder* log, const ShapeLimits& limits, Bitmap bitmap, Bitmap lines)
{
    if (limits.line_length < 1) return;
    const BitPlane found = BitPlane::blank_like(bitmap);
    require_ok(mrc_find_line_structures(log, limits.line_length, bitmap, found));
    bitmap_andnot(bitmap, found);
    bitmap_or(lines, found);
}

/// Erases the components that are thin and not too large from `bitmap`, and flips their pixels in `mask`.
void take_thin_components(logger_holder* log, const ShapeLimits& limits, Bitmap bitmap, Bitmap mask)
{
    const BitPlane cores = BitPlane::blank_like(bitmap);
    require_ok(mrc_erode_copy(log, limits.max_thickness / 2, bitmap, cores));
    bitmap_xor(mask, bitmap);
    require_ok(mrc_segment_lists(log, {.size_limit = limits.size_limit, .protect = cores}, bitmap));
    bitmap_xor(mask, bitmap);
}

/// Clears in `mask` the components of `candidates` that fail `tests`.
void drop_rejected(logger_holder* log, ComponentTests tests, Bitmap candidates, Bitmap mask,
                   const ComponentPainter& paint)
{
    const BitPlane halo = BitPlane::blank_like(candidates);
    dilate_bits_3x3(candidates, halo);
    tests.sample = halo;
    require_ok(mrc_segment_lists(log, tests, candidates, {paint}));
    bitmap_andnot(mask, candidates);
}

void invert(Grey grey)
{
    for (int y = 0; y < grey.height; ++y) {
        std::transform(grey.row(y), grey.row(y) + grey.width, grey.row(y), std::bit_not<uint8_t>());
    }
}

}  // namespace

int mrc_mask_pass(logger_holder* log, const ShapeLimits& limits, Bitmap one_bit, Bitmap mask)
{
    return guarded([&] {
        despeckle(limits, one_bit);
        const BitPlane rest = BitPlane::copy_of(one_bit);
        const BitPlane lines = BitPlane::blank_like(one_bit);
        fill_rows(with_padding(mask), 0);
        set_lines_aside(log, limits, rest, lines);
        take_thin_components(log, limits, rest, mask);
        if (limits.inverted_text) {
            bitmap_invert(rest);
            despeckle(limits, rest);
            set_lines_aside(log, limits, rest, lines);
            take_thin_components(log, limits, rest, mask);
        }
        bitmap_or(mask, lines);
    });
}

int mrc_compute_mask(const mrc_handle& handle, const ContrastLimits& contrast, Grey grey, Bitmap one_bit,
                     Bitmap mask, const ComponentPainter& paint)
{
    return guarded([&] {
        logger_holder* log = handle.logger.get();
        require_ok(mrc_mask_pass(log, shape_limits(handle, handle.max_height), one_bit, mask));

        const ComponentTests tests{.min_pixels = handle.min_pixels, .contrast = contrast, .grey = grey};
        const BitPlane candidates = BitPlane::copy_of(mask);
        bitmap_and(candidates, one_bit);
        drop_rejected(log, tests, candidates, mask, paint);
        if (!handle.inverted_text) return;

        copy_rows(with_padding(mask), with_padding(candidates));
        bitmap_andnot(candidates, one_bit);
        invert(grey);
        drop_rejected(log, tests, candidates, mask, paint);
    });
}

int mrc_mask_from_bitonal(const mrc_handle* handle, Bitmap one_bit, Bitmap mask)
{
    return guarded([&] {
        require(handle && one_bit.data && mask.data);
        require(one_bit.stride >= word_stride(one_bit.width) && mask.stride >= word_stride(mask.width));
        require(one_bit.bounds().contains(mask.bounds()));
        const ShapeLimits limits = shape_limits(*handle, 0);
        if (same_layout(one_bit, mask)) return mrc_mask_pass(handle->logger.get(), limits, one_bit, mask);

        const BitPlane full_size = BitPlane::blank_like(one_bit);
        require_ok(mrc_mask_pass(handle->logger.get(), limits, one_bit, full_size));
        return rescale_bitonal_fixed(full_size, mask);
    });
}

}  // namespace talmir

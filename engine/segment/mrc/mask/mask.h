// From the binarisation of a page to its mask. All three routines return 0, or -1 when memory runs out, and
// remove the isolated pixels of `one_bit` itself unless the minimum pixel count is 0.
#pragma once

#include "engine/segment/mrc/handle.h"
#include "engine/segment/mrc/mask/components.h"

namespace talmir {

/// The shapes that text and line art can have.
struct ShapeLimits {
    bool inverted_text;  ///< Also look for white shapes inside the black ones that fail.
    int min_pixels;      ///< Unless 0, isolated pixels are dropped.
    int line_length;     ///< Thin lines this long pass whatever they touch; 0 looks for none.
    int size_limit;      ///< As in `ComponentTests`.
    int max_thickness;
};

/// Writes the pixels that could be text by their shape to `mask`, which has the size and row length of
/// `one_bit`.
int mrc_mask_pass(logger_holder* log, const ShapeLimits& limits, Bitmap one_bit, Bitmap mask);

/// Writes those of them that also pass for text in `grey`, and hands each such component to `paint`, if
/// given. A search for light text leaves `grey` inverted.
int mrc_compute_mask(const mrc_handle& handle, const ContrastLimits& contrast, Grey grey, Bitmap one_bit,
                     Bitmap mask, const ComponentPainter& paint);

/// A mask by shape alone and without lines, at the size of `one_bit` or below. Rows must be long enough for
/// whole 32-bit words.
int mrc_mask_from_bitonal(const mrc_handle* handle, Bitmap one_bit, Bitmap mask);

}  // namespace talmir

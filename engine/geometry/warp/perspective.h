#pragma once

#include "engine/core/raster/views.h"
#include "engine/geometry/warp/quadrilateral.h"

namespace talmir {

/// Maps the `outline` in `src` onto the whole of `dst`, and leaves `src` as Y, Cr, Cb. Throws `Failure`
/// for an outline that is neither convex nor a parallelogram, or an empty source for a destination that is
/// not. Whatever is thrown, both pages are untouched.
void correct_perspective(Rgb src, const Quadrilateral& outline, Rgb dst);

}  // namespace talmir

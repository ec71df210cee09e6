// Scales a page to the size of the destination.
//
// The result does not depend on `threads`. An empty destination is left alone. A thread count below 1, or
// an empty source for a destination that is not, throws `Failure`. Whatever is thrown, the destination is
// untouched.
#pragma once

#include "engine/core/raster/views.h"
#include "engine/geometry/scale/filters.h"

namespace talmir {

void scale_grey(Filter filter, ConstGrey src, Grey dst, int threads = 1);

/// Scales the page as grey and cuts it at the middle. The padding of the destination's rows becomes white.
void scale_bitonal(Filter filter, ConstBitmap src, Bitmap dst, int threads = 1);

/// Scales the page's Y plane with `luma`, and its Cr and Cb planes with `chroma`.
void scale_rgb(Filter luma, Filter chroma, ConstRgb src, Rgb dst, int threads = 1);

}  // namespace talmir

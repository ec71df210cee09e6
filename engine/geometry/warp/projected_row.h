#pragma once

#include "engine/core/memory/buffer.h"
#include "engine/core/raster/views.h"

namespace talmir {

/// The place x / w, y / w, or a term of it.
struct Homogeneous {
    double x, y, w;
};

/// A term for each pixel of a row, and `spare` more for the last vector.
struct ColumnTerms {
    static constexpr size_t spare = 8;

    int width;
    Buffer<double> x, y, w;
};

/// Writes the R, G, B that the page `ycbcr` has at (`columns`[i] + `row`) + `origin`, for each column i.
/// Y is bicubic, and Cr and Cb are bilinear. Where the 4 x 4 pixels around a place are not all in the page,
/// the pixel at the place, clamped to the page, is taken as it is.
void sample_projected_row(ConstRgb ycbcr, const ColumnTerms& columns, Homogeneous row, Homogeneous origin,
                          uint8_t* rgb);

}  // namespace talmir

// The grey copy of a page and its 1-bit image, from which the mask is chosen.
#pragma once

#include "engine/core/grey/smooth3x3.h"
#include "engine/core/raster/plane.h"
#include "engine/segment/mrc/handle.h"

namespace talmir {

inline constexpr auto smooth3x3_grey = smooth3x3;

/// A packed grey copy, smoothed unless `strength` is 0.
GreyPlane grey_copy(ConstGrey page, int strength);
GreyPlane grey_copy(ConstRgb page, int strength);

/// Binarises a packed grey page by the handle's method, contrast and brightness.
BitPlane binarised(const mrc_handle& handle, ConstGrey grey);

/// A packed page, and the row of it that is read next.
struct mrc_strip_reader {
    const uint8_t* data;
    uint16_t rows, width, pixel_size;
    uint16_t next_row;
};

/// A `bi_line_reader` on an `mrc_strip_reader`. Returns -1 after the last row.
int32_t mrc_next_strip(void* reader, int32_t next, uint8_t* line);

}  // namespace talmir

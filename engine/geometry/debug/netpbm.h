// Pages as raw PGM and PPM files, for a look at them while debugging. Each writer returns 0, or -1 when the
// file could not be written in full. The `resolution` goes into a comment of the header.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

int write_pgm(const char* path, ConstGrey page, int resolution);
int write_ppm(const char* path, ConstRgb page, int resolution);

/// Fills `row` with R, G, B pixels: of the first row when `flag` is 0, of the next when it is 1.
using RgbRowReader = int32_t (*)(void* context, int32_t flag, uint8_t* row);

int write_ppm_from_lines(const char* path, RgbRowReader reader, void* context, int width, int height,
                         int resolution);

}  // namespace talmir

// Small grey filters. `dst` has the size of `src` and is another image. Means are truncated.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

// These copy the border.
void min_filter3x3(ConstGrey src, Grey dst);
void max_filter3x3(ConstGrey src, Grey dst);
/// The lesser, or the greater, of a pixel and the mean of its eight neighbours.
void min_centre_mean3x3(ConstGrey src, Grey dst);
void max_centre_mean3x3(ConstGrey src, Grey dst);
/// The mean of the neighbours that are darker, or brighter, than the pixel; the pixel when there is none.
void mean_darker3x3(ConstGrey src, Grey dst);
void mean_brighter3x3(ConstGrey src, Grey dst);

// The least within a row (1x3) or a column; the window is cut at the border.
void min_filter1x3(ConstGrey src, Grey dst);
void min_filter3x1(ConstGrey src, Grey dst);
void min_filter_vertical(int radius, ConstGrey src, Grey dst);

// The greatest; a window that crosses the border gives 255.
void max_filter1x3(ConstGrey src, Grey dst);
void max_filter3x1(ConstGrey src, Grey dst);
void max_filter_vertical(int radius, ConstGrey src, Grey dst);

}  // namespace talmir

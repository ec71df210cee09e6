// 3 x 3 smoothers that spare edges. They copy the border; `dst` has the size of `src` and is another image.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// The mean of the eight neighbours, each weighted by exp(-d^2 / sigma^2), d being its difference from the
/// pixel in `guide`.
void bi_joint_range_filter3x3(double sigma, ConstGrey src, ConstGrey guide, Grey dst);

/// Half-way between the pixel and that mean, with the image as its own guide.
void bi_range_filter3x3(double sigma, ConstGrey src, Grey dst);

/// The pixel weighs `strength`, and its neighbours 8 together: each opposite pair by the contrast across it.
void bi_edge_directed_filter3x3(int strength, ConstGrey src, Grey dst);

}  // namespace talmir

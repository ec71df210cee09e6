// Brings a page or a plane to the size of a layer. All results are truncated.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// The precision of a layer's positions on its source.
inline constexpr int layer_fraction_bits = 11;

/// The means of 2 x 2 blocks. `dst` has half the height and width of `src`, rounded down.
template <int Channels>
void mrc_reduce_2x(ConstPixels<Channels> src, Pixels<Channels> dst);

/// Interpolates from the top-left corner on.
template <int Channels>
void mrc_rescale_bilinear(ConstPixels<Channels> src, Pixels<Channels> dst);

}  // namespace talmir

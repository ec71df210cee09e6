#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// Writes the foreground where `mask` is black and the background elsewhere. `page` has the size of the
/// mask; the layers may have any size from 1 x 1, and are read at the nearest lower position.
template <int Channels>
void recompose(ConstBitmap mask, ConstPixels<Channels> foreground, ConstPixels<Channels> background,
               Pixels<Channels> page);

inline constexpr auto mrc_recompose_grey = recompose<1>;

}  // namespace talmir

// The two colour layers of a page, given its mask. A layer is at least 1 x 1 and no larger than the page.
#pragma once

#include "engine/core/raster/views.h"
#include "engine/segment/mrc/handle.h"

namespace talmir {

/// The colours under the mask, spread over the rest of the layer. An empty mask leaves it white.
template <int Channels>
void mrc_foreground_layer(int smoothing_passes, ConstPixels<Channels> page, ConstBitmap mask,
                          Pixels<Channels> foreground);

/// Makes unfilled each pixel whose place on the page, or the place to the right of that, is black in
/// `covered`; and makes sure that no channel of another pixel looks unfilled.
template <int Channels>
void mrc_mark_masked(ConstBitmap covered, Pixels<Channels> layer);

/// The page, with what is `covered` filled in from its surroundings.
template <int Channels>
void mrc_background_layer(ConstPixels<Channels> page, ConstBitmap covered, Pixels<Channels> background);

/// Builds both layers. With `fill_local` the handle's callback first sees the mask; without it, `foreground`
/// already holds the colours of the components and is unfilled elsewhere. Returns 0, or -1 when memory runs
/// out or the callback throws.
template <int Channels>
int mrc_build_layers(const mrc_handle& handle, bool fill_local, ConstPixels<Channels> page, ConstBitmap mask,
                     Pixels<Channels> foreground, Pixels<Channels> background);

/// The same, but the callback is shown `shown`: the pixels of `mask` in the rows that the host is to see.
template <int Channels>
int mrc_build_layers(const mrc_handle& handle, bool fill_local, ConstPixels<Channels> page, ConstBitmap mask,
                     ConstBitmap shown, Pixels<Channels> foreground, Pixels<Channels> background);

}  // namespace talmir

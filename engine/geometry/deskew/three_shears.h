// Taking a slope out of a grey or colour page, in the page's own buffer.
#pragma once

#include <span>

#include "engine/geometry/skew/slope.h"
#include "talmir.h"

namespace talmir {

/// The progress total of `rotate_by_shears`.
inline constexpr int rotation_steps = 4;

/// The size of a page after `rotate_by_shears`; fails when that does not fit 32 bits.
Dimensions sheared_size(skew_angle slope, Dimensions page);

/// `buffer` holds a `page` without row padding, and then one of the size `room`, with the rotated page at
/// its top left and zero bytes elsewhere. `background` is one pixel of 1 to 4 bytes. Fails, before it writes
/// or reports progress, when the room is too small or memory runs out.
void rotate_by_shears(skew_angle slope, std::span<const uint8_t> background, uint8_t* buffer, Dimensions page,
                      Dimensions room, skrot_progress_callback progress);

}  // namespace talmir

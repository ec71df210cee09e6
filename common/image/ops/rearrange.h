// Turning, shifting and cutting images of any type. New images keep the source's resolutions as they are,
// also when height and width change places.
#pragma once

#include "common/image/basic_image.h"

namespace common {

SharedImage rotate_counter_clockwise(const Image& source);
SharedImage rotate_clockwise(const Image& source);
/// Counter-clockwise by 1, 2 or 3 quarters; any other number gives a copy.
SharedImage rotate_quarter_turns(const Image& source, uint32_t turns);

/// Where the picture moves.
enum class ShiftDirection : uint32_t { left = 0, right = 1, up = 2, down = 3, none = 4 };

/// What the picture leaves behind becomes white. `n` may be negative.
void shift_image(Image& image, ShiftDirection direction, int n);

// These replace `parts` by `n` strips, from the left or the top. Their sizes differ by at most one, and the
// larger come first.
void split_into_columns(const Image& source, std::vector<SharedImage>& parts, int n);
void split_into_rows(const Image& source, std::vector<SharedImage>& parts, int n);

}  // namespace common

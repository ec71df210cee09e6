#pragma once

#include "common/image/basic_image.h"

namespace common {

/// The skeleton of a bitonal image. Strokes without an interior pixel are left as they are.
SharedImage thin_image(const Image& bitonal);

}  // namespace common

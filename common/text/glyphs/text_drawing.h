// Writes labels into images.
#pragma once

#include <string>

#include "common/image/image.h"
#include "common/image/point.h"
#include "common/image/util/paths.h"

namespace common {

/// Draws a UTF-8 text of `size` points on a white box whose top left is `position`, clipped to the target.
/// `colour` is a pixel value of the target, and a bitonal one ignores it. A 32-bit target throws a
/// `std::string`.
///
/// The process keeps one font for good: the `font_path` of the first call, or, when that is empty, what
/// `find_default_font` gives. Calls of all threads take turns.
void draw_text(Image& target, const std::string& text, Point2d position, uint32_t size, uint32_t colour,
               const Path& font_path = {});

}  // namespace common

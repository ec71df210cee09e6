// The colour of a page's outermost content, and the replacement of one colour by another. Nothing here
// allocates. An empty page must have neither rows nor columns.
#pragma once

#include <array>

#include "engine/core/raster/views.h"

namespace talmir {

using ColourBytes = std::array<uint8_t, 3>;

/// The mean of the first pixels other than white on the way in from each end of each row and column; black
/// when there is none.
ColourBytes border_colour(ConstRgb page);

/// The same, except that the first and last rows are not walked, the walks to the right leave out the first
/// and last columns, and white stands for none.
uint8_t border_grey(ConstGrey page);

void replace_colour(Rgb page, ColourBytes from, ColourBytes to);
void replace_grey(Grey page, uint8_t from, uint8_t to);

}  // namespace talmir

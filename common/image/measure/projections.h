// The black pixels of a bitonal image, line by line.
#pragma once

#include <vector>

#include "common/image/image.h"

namespace common {

/// One count for each row. Set bits in the padding count too.
void horizontal_projection(const Image& image, std::vector<int>& counts);
/// One count for each column.
void vertical_projection(const Image& image, std::vector<int>& counts);
/// Both, of a `BasicImage`.
void horizontal_and_vertical_projection(const Image& image, std::vector<int>& rows,
                                        std::vector<int>& columns);

// These set a whole line, of an image of any type, to 1 when it holds `n` pixels in a row that are not 0, the
// first of them 1, with at least one more pixel after them.
void fill_rows_with_runs(Image& image, int n);
void fill_columns_with_runs(Image& image, int n);

}  // namespace common

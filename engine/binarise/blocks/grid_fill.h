// Ways to give the empty cells of a grid a threshold from the cells around them. Means are truncated.
#pragma once

#include "engine/binarise/blocks/grid.h"

namespace talmir {

/// In each pass, an empty cell takes the mean of the neighbours that were not empty before the pass. The
/// first and last row never change, and neither does a single column.
void fill_gaps_mean8(int passes, Grey grid);

/// A sweep forwards and one backwards, in which an empty cell takes the mean of the 5 x 5 cells around it
/// that are not empty by then. The last row and column are filled, but never count.
void fill_gaps_window5(Grey grid);

/// Fills a whole grid of the gradient method, with means or else with the least thresholds in reach.
void fill_grid_gaps(bool fill_mean, Grey grid);

/// Fills a whole grid of the edge-block method: a ring of the greatest neighbours, then the least
/// thresholds in reach.
void fill_block_grid(Grey grid);

/// An inner cell that is not empty takes the mean of the 3 x 3 cells around it that are not, provided there
/// are three; all others become empty. A single row or column is copied.
void smooth_block_grid(ConstGrey src, Grey dst);

/// The number of non-zero bytes in `window`. Their mean, if any, replaces the raster's first byte.
int64_t window_mean_nonzero(Grey raster, Rect window);

}  // namespace talmir

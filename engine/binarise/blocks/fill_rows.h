// The row kernels that fill and smooth grids.
#pragma once

#include "engine/binarise/grey/row_triple.h"

namespace talmir {

// These two read one cell beyond either end of the rows. `row` starts as a copy of the middle one, and its
// empty cells take the mean or the greatest of their neighbours that are not empty.
void fill_with_means(RowTriple old, int width, uint8_t* row);
void fill_with_greatest(RowTriple old, int width, uint8_t* row);

/// The inner cells of `smooth_block_grid`.
void smooth_cells(RowTriple cells, int width, uint8_t* out);

/// Whether a cell is neither 0 nor 255.
bool has_midtone(const uint8_t* cells, int width);

enum class Sweep { forwards = 1, backwards = -1 };

/// Where `cells` is empty, `values` becomes the least of itself and the three neighbours that the sweep has
/// passed; elsewhere the cell. `passed` is the row swept before. Both have 255 beyond their ends.
void sweep_minima(Sweep sweep, const uint8_t* cells, const uint8_t* passed, int width, uint8_t* values);

/// A sum of cells, plus `tally_unit` for each that is not empty.
using Tally = uint32_t;
inline constexpr Tally tally_unit = 1 << 16;
inline constexpr int window_reach = 2;

/// Tallies all rows of `cells` within `window_reach` of each column, and of one more column to the right.
/// `columns` is scratch for as many windows plus the reach on either side, and starts as zeros.
void tally_windows(ConstGrey cells, Tally* columns, Tally* windows);

}  // namespace talmir

// The thresholds that the edges themselves give: for the pixels next to them, and for their blocks.
#pragma once

#include "engine/core/raster/plane.h"

namespace talmir {

/// For each block, the mean mid level and the mean range of its edge pixels; 0 when it has none.
struct EdgeBlocks {
    GreyPlane levels, contrasts;
};

/// Blackens the pixels that are darker than the mid level of the edges on or next to them.
EdgeBlocks mark_along_edges(ConstGrey grey, ConstBitmap edges, Bitmap bitmap);

/// The mid level and the range of the 3 x 3 pixels around each edge pixel, and 0 elsewhere, for the rows of
/// the page from `first_row` on that `levels` and `ranges` hold. No edge may lie on the page's border.
void edge_midrange3x3(ConstGrey grey, ConstBitmap edges, int first_row, Grey levels, Grey ranges);

/// For each block of k x k pixels, the truncated means of `levels` and `ranges` over the pixels whose range
/// is not 0.
void edge_block_grid_k(int k, ConstGrey levels, ConstGrey ranges, Grey block_levels, Grey block_contrasts);

/// The same for the blocks of the grid.
void edge_block_grid(ConstGrey levels, ConstGrey ranges, Grey block_levels, Grey block_contrasts);

}  // namespace talmir

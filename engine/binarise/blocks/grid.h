// A grid holds a byte for each block of 4 x 4 pixels; the last blocks of a page may be smaller. In a grid of
// thresholds, 0 marks a cell that is still empty.
#pragma once

#include "engine/core/raster/plane.h"

namespace talmir {

inline constexpr int block_size = 4;

constexpr int blocks_for(int64_t pixels, int size = block_size)
{
    return static_cast<int>((pixels + size - 1) / size);
}

/// An empty grid.
inline GreyPlane block_grid_for(ConstGrey page)
{
    return GreyPlane::filled(blocks_for(page.height), blocks_for(page.width), 0);
}

/// Calls `visit(column, row, pixels)` for the `cells` of a grid of blocks of `size` over `page`.
template <class Visit>
void for_each_block(Rect cells, int size, Rect page, Visit visit)
{
    for (int row = cells.y0; row < cells.y1; ++row) {
        for (int column = cells.x0; column < cells.x1; ++column) {
            const int x = column * size, y = row * size;
            visit(column, row, Rect{x, x + std::min(size, page.x1 - x), y, y + std::min(size, page.y1 - y)});
        }
    }
}

}  // namespace talmir

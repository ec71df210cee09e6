/*
 * Compares each grey row with its thresholds in a one-row bit buffer, then ORs that into the
 * bitmap, so that successive markings add up.
 */
#include "engine/binarise/blocks/marking.h"

#include "engine/binarise/blocks/block_rows.h"
#include "engine/core/raster/bitmap_ops.h"
#include "engine/core/raster/packing.h"

namespace talmir {
namespace {

/// `scratch` is one row as wide as the page.
void mark_row(ConstGrey grey, int y, const uint8_t* thresholds, Bitmap scratch, Bitmap bitmap)
{
    pack_below(grey.row(y), grey.width, thresholds, scratch.data);
    bitmap_or_strided(bitmap.rows(y, y + 1), scratch);
}

}  // namespace

void mark_below_surface(ConstGrey grey, ConstGrey surface, Bitmap bitmap)
{
    const BitPlane scratch(1, grey.width);
    for (int y = 0; y < grey.height; ++y) mark_row(grey, y, surface.row(y), scratch, bitmap);
}

void mark_below_blocks(ConstGrey grey, ConstGrey grid, uint8_t floor, uint8_t dark, Bitmap bitmap)
{
    const BitPlane scratch(1, grey.width);
    // A page 10 pixels wide has 3 blocks and so 12 thresholds; the last 2 lie beyond the page.
    Buffer<uint8_t> thresholds(size_t{block_size} * grid.width), raised(grey.width);
    for (int y = 0; y < grey.height; ++y) {
        if (y % block_size == 0) expand_cells(grid.row(y / block_size), grid.width, floor, thresholds.data());
        // The first and last row lack a neighbour on one side. The result goes to `raised`,
        // because `thresholds` must serve the other rows of the block unchanged.
        const bool fills = dark > floor && y > 0 && y < grey.height - 1;
        if (fills) {
            raise_in_dark_areas(RowTriple::at(grey, y), grey.width, dark, thresholds.data(), raised.data());
        }
        mark_row(grey, y, fills ? raised.data() : thresholds.data(), scratch, bitmap);
    }
}

}  // namespace talmir

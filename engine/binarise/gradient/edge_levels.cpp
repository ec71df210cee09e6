/*
 * Turns edge pixels into local thresholds and applies them to the page, strip by strip. For each
 * strip the mid levels and ranges around the edges are computed, the levels are spread to the
 * neighbouring pixels, the page is compared with them, and the means per block are taken. The two
 * buffers are reused from strip to strip, so every step must finish with a strip before the next
 * one starts.
 */
#include "engine/binarise/gradient/edge_levels.h"

#include "engine/binarise/blocks/block_rows.h"
#include "engine/binarise/blocks/grid_fill.h"
#include "engine/binarise/blocks/marking.h"
#include "engine/binarise/gradient/edge_rows.h"
#include "engine/core/raster/packing.h"

namespace talmir {
namespace {

/// The page passes in strips that stay in the cache from one step to the next.
constexpr int strip_rows = 8 * block_size;

/// The block means for the `cells` of the grids.
void edge_means_in(Rect cells, int k, ConstGrey levels, ConstGrey ranges, Grey block_levels,
                   Grey block_contrasts)
{
    for_each_block(cells, k, levels.bounds(), [&](int column, int row, Rect block) {
        int64_t level = 0, range = 0, count = 0;
        for (int y = block.y0; y < block.y1; ++y) {
            for (int x = block.x0; x < block.x1; ++x) {
                // The range tells which pixels count. `fill_gaps_mean8` is given the levels alone,
                // so the pixels that it fills still have range 0 and stay out of the means.
                if (ranges.row(y)[x]) level += levels.row(y)[x], range += ranges.row(y)[x], ++count;
            }
        }
        block_levels.row(row)[column] = static_cast<uint8_t>(count ? level / count : 0);
        block_contrasts.row(row)[column] = static_cast<uint8_t>(count ? range / count : 0);
    });
}

}  // namespace

EdgeBlocks mark_along_edges(ConstGrey grey, ConstBitmap edges, Bitmap bitmap)
{
    EdgeBlocks blocks{block_grid_for(grey), block_grid_for(grey)};
    const int held = std::min(strip_rows + 2, grey.height);
    const GreyPlane levels(held, grey.width), ranges(held, grey.width);
    for (int y0 = 0, y1; y0 < grey.height; y0 = y1) {
        y1 = y0 + std::min(strip_rows, grey.height - y0);
        // One more row on either side feeds the means.
        const int first = std::max(y0 - 1, 0), rows = y1 - first + (y1 < grey.height);
        edge_midrange3x3(grey, edges, first, levels.rows(0, rows), ranges.rows(0, rows));
        fill_gaps_mean8(1, levels.rows(0, rows));

        const ConstGrey surface = levels.rows(y0 - first, y1 - first);
        mark_below_surface(grey.rows(y0, y1), surface, bitmap.rows(y0, y1));
        // Exact, because each strip starts at a multiple of the block size; no block is shared by
        // two strips.
        const int top = y0 / block_size, bottom = blocks_for(y1);
        edge_block_grid(surface, ranges.rows(y0 - first, y1 - first), blocks.levels.rows(top, bottom),
                        blocks.contrasts.rows(top, bottom));
    }
    return blocks;
}

void edge_midrange3x3(ConstGrey grey, ConstBitmap edges, int first_row, Grey levels, Grey ranges)
{
    for (int y = 0; y < levels.height; ++y) {
        expand_bits(edges.row(first_row + y), grey.width, UINT8_MAX, 0, levels.row(y));
        inner_midranges(RowTriple::at(grey, first_row + y), grey.width, levels.row(y), ranges.row(y));
        // The kernel skips these two columns, and the buffer may still hold values from the last
        // strip.
        ranges.row(y)[0] = ranges.row(y)[grey.width - 1] = 0;
    }
}

void edge_block_grid_k(int k, ConstGrey levels, ConstGrey ranges, Grey block_levels, Grey block_contrasts)
{
    edge_means_in(block_levels.bounds(), k, levels, ranges, block_levels, block_contrasts);
}

void edge_block_grid(ConstGrey levels, ConstGrey ranges, Grey block_levels, Grey block_contrasts)
{
    for (int row = 0; row < block_levels.height; ++row) {
        const int y = row * block_size;
        // With a width of five and a half blocks, the fast kernel takes columns 0 .. 4 and the
        // general loop column 5. A row of blocks that is cut off at the bottom goes to the general
        // loop entirely.
        const int whole = levels.height - y >= block_size ? levels.width / block_size : 0;
        if (whole) {
            edge_means_of_blocks(levels.rows(y, y + block_size), ranges.rows(y, y + block_size),
                                 block_levels.row(row), block_contrasts.row(row));
        }
        edge_means_in({whole, block_levels.width, row, row + 1}, block_size, levels, ranges, block_levels,
                      block_contrasts);
    }
}

}  // namespace talmir

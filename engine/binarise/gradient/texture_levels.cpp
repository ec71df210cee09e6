/*
 * Turns a grey page into one threshold per block, or 0 where the block gets none. Block means pass
 * through 3 x 3 minimum and maximum filters, whose spread decides whether a block counts as
 * textured. A bit mask grown from the strong edges then clears the blocks close to them.
 */
#include "engine/binarise/gradient/texture_levels.h"

#include "engine/binarise/blocks/cell_runs.h"
#include "engine/binarise/blocks/grid.h"
#include "engine/binarise/grey/filters.h"
#include "engine/binarise/grey/pointwise.h"
#include "engine/binarise/grey/resampling.h"
#include "engine/core/raster/bitmap_ops.h"
#include "engine/core/raster/packing.h"

namespace talmir {
namespace {

/// In blocks.
constexpr int strong_edge_reach = 16;

BitPlane near_strong_edges(ConstGrey strong)
{
    BitPlane cells = BitPlane::filled(strong.height, strong.width, 0);
    mark_nonzero_bits(strong, cells);
    // Both erosions must start from the same cells, so the copy comes before the first. A cell
    // then stays when its row and column neighbours are set, whatever its diagonal ones hold.
    const BitPlane columns = BitPlane::copy_of(cells);
    bi_erode_runs_h(1, cells, cells.bounds());
    bi_erode_runs_v(1, columns, cells.bounds());
    bitmap_and(cells, columns);
    bi_dilate_runs_h(strong_edge_reach, cells, cells.bounds());
    bi_dilate_runs_v(strong_edge_reach, cells, cells.bounds());
    return cells;
}

}  // namespace

GreyPlane bi_undither_runs(uint8_t contrast, ConstGrey grey, ConstGrey strong)
{
    GreyPlane levels(strong.height, strong.width);
    const GreyPlane means(strong.height, strong.width), greatest(strong.height, strong.width);
    reduce_block_mean(block_size, grey, means);
    min_filter3x3(means, levels);
    max_filter3x3(means, greatest);
    const auto flat = static_cast<uint8_t>(contrast * 2 / 3);
    // With contrast 40 `flat` is 26: means from 100 to 140 give 120, and from 100 to 126 give 0.
    // Border blocks always give 0, since both filters copy them and the range is 0.
    combine_in_place(levels, greatest, [flat](uint8_t low, uint8_t high) {
        const uint8_t range = high - low;
        return range > flat ? low + range / 2 : 0;
    });

    const BitPlane near = near_strong_edges(strong);
    // The means are no longer needed once both filters have run, so their storage takes the mask:
    // 0 near strong edges, 255 elsewhere.
    const Grey kept = means;
    for (int y = 0; y < kept.height; ++y) expand_bits(near.row(y), kept.width, 0, UINT8_MAX, kept.row(y));
    and_in_place(levels, kept);
    return levels;
}

}  // namespace talmir

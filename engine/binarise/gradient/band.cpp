// A pixel is black when it lies below one of three thresholds:
//   - next to an edge, the mid level of the edge pixel's neighbourhood;
//   - that of its block. Blocks with edges take the mean of those mid levels. The others are filled in from
//     the blocks around them, several times over with ever fewer, ever more contrasted sources, and keep the
//     highest result; so a faint edge nearby cannot hollow out a bold stroke;
//   - `black1`, where the mean of its neighbourhood is below that too.
#include "engine/binarise/gradient/band.h"

#include "engine/binarise/blocks/grid_fill.h"
#include "engine/binarise/blocks/marking.h"
#include "engine/binarise/gradient/edge_levels.h"
#include "engine/binarise/gradient/edge_mask.h"
#include "engine/binarise/gradient/texture_levels.h"
#include "engine/binarise/grey/pointwise.h"

namespace talmir {
namespace {

constexpr int delta1_rise = 8;

/// A block's edges are contrasted when their mean range is above the contrast level times such a ratio.
struct Ratio {
    int numerator, denominator;

    int of(int level) const { return level * numerator / denominator; }
};
constexpr Ratio contrasted{17, 12};
constexpr Ratio more_contrasted[] = {{5, 3}, {2, 1}};

/// Empties the cells of `grid` whose contrast is not above `limit`.
GreyPlane above_contrast(ConstGrey grid, ConstGrey contrasts, int limit)
{
    GreyPlane kept = GreyPlane::copy_of(grid);
    const auto bound = static_cast<uint8_t>(std::min(limit, UINT8_MAX));
    combine_in_place(kept, contrasts,
                     [bound](uint8_t cell, uint8_t contrast) { return contrast > bound ? cell : 0; });
    return kept;
}

/// A threshold for every block, from those of the blocks that have edges.
GreyPlane spread_block_levels(const GradlParams& params, ConstGrey grey, const EdgeBlocks& blocks)
{
    const int contrast = params.delta1;
    GreyPlane thresholds = block_grid_for(grey);
    smooth_block_grid(blocks.levels, thresholds);
    GreyPlane strong = above_contrast(thresholds, blocks.contrasts, contrasted.of(contrast));
    GreyPlane textured = bi_undither_runs(params.delta1, grey, strong);
    fill_gaps_mean8(1, thresholds);
    fill_gaps_mean8(1, strong);
    combine_in_place(textured, thresholds,
                     [](uint8_t texture, uint8_t edge) { return edge ? edge : texture; });

    const auto raise_to_filled = [&](Grey candidate) {
        fill_grid_gaps(params.fill_mean, candidate);
        max_in_place(thresholds, candidate);
    };
    fill_grid_gaps(params.fill_mean, thresholds);
    raise_to_filled(textured);
    for (const Ratio ratio : more_contrasted) {
        const GreyPlane stronger = above_contrast(strong, blocks.contrasts, ratio.of(contrast));
        fill_gaps_mean8(1, stronger);
        raise_to_filled(stronger);
    }
    raise_to_filled(strong);
    return thresholds;
}

/// Marks the pixels next to edges, and returns the block thresholds: all 0 when there are no edges.
GreyPlane bi_gradl_pipeline(GradlParams params, ConstGrey grey, Bitmap bitmap)
{
    if (params.delta1 < UINT8_MAX - delta1_rise) {
        params.delta1 += delta1_rise;
        const EdgeMask mask = gradl_edge_mask(grey, params);
        if (mask.candidates > 0) {
            return spread_block_levels(params, grey, mark_along_edges(grey, mask.edges, bitmap));
        }
    }
    return block_grid_for(grey);
}

}  // namespace

void bi_gradl_band(const GradlParams& params, ConstGrey grey, Bitmap bitmap)
{
    std::fill_n(bitmap.data, bitmap.size_bytes(), 0);
    mark_below_blocks(grey, bi_gradl_pipeline(params, grey, bitmap), params.black2, params.black1, bitmap);
}

}  // namespace talmir

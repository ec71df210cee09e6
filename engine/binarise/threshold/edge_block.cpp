// Each edge pixel reports the darkest and the brightest of its 3 x 3 pixels to its block. A block with edge
// pixels takes a threshold midway between the means of those, over the 3 x 3 blocks around it. The rest is
// filled in twice, once with the dark blocks as further sources, and keeps the higher result.
#include "engine/binarise/threshold/edge_block.h"

#include <array>
#include <cmath>

#include "engine/binarise/blocks/grid_fill.h"
#include "engine/binarise/blocks/marking.h"
#include "engine/binarise/grey/pointwise.h"
#include "engine/binarise/threshold/edge_stats.h"
#include "engine/binarise/threshold/global.h"

namespace talmir {
namespace {

constexpr int min_side = 13;
constexpr int block_pixels = block_size * block_size;
constexpr int min_edge_pixels = 9;

/// `count` times the standard deviation, times `factor`.
int spread(int count, int sum, int squares, double factor)
{
    return static_cast<int>(std::sqrt(count * squares - sum * sum) * factor);
}

/// The threshold of the block at `column`, from the statistics of three block rows; 0 for too few edges.
uint8_t edge_threshold(const std::array<BlockStats, 3>& rows, int column, double sigma)
{
    const auto around = [&](BlockStats::Measure measure) {
        int sum = 0;
        for (const BlockStats& row : rows) {
            sum += row[measure][column - 1] + row[measure][column] + row[measure][column + 1];
        }
        return sum;
    };
    const int count = around(BlockStats::edge_pixels);
    if (count < min_edge_pixels) return 0;
    const int minima = around(BlockStats::minima), maxima = around(BlockStats::maxima);
    const int middle = (minima + maxima) / (2 * count);
    if (sigma == 0) return static_cast<uint8_t>(middle);

    const int shift = spread(count, minima, around(BlockStats::squared_minima), sigma) +
                      spread(count, maxima, around(BlockStats::squared_maxima), sigma);
    // The sum of nine blocks is divided as if it were one, so nearly every block counts as bright.
    const bool bright = around(BlockStats::grey) / block_pixels > middle;
    return static_cast<uint8_t>(
        std::clamp((minima + maxima + (bright ? shift : -shift)) / (2 * count), 0, UINT8_MAX));
}

void edge_block_thresholds_row(const EdgeBlockParams& params, const std::array<BlockStats, 3>& rows,
                               const BlockStats& current, uint8_t* from_edges, uint8_t* with_dark)
{
    const double sigma = static_cast<int8_t>(params.sigma) / 128.0;
    const uint8_t dark = params.black1;
    const int32_t *edge_pixels = current[BlockStats::edge_pixels], *grey = current[BlockStats::grey];
    for (int column = 1, end = current.columns() - 1; column < end; ++column) {
        if (edge_pixels[column]) {
            from_edges[column] = with_dark[column] = edge_threshold(rows, column, sigma);
        } else if (grey[column] <= block_pixels * dark) {
            with_dark[column] = dark;
        }
    }
}

GreyPlane edge_block_thresholds(const EdgeBlockParams& params, ConstGrey grey)
{
    GreyPlane from_edges = block_grid_for(grey);
    const GreyPlane with_dark = block_grid_for(grey);
    const int columns = from_edges.width;
    std::array<BlockStats, 3> rows{BlockStats(columns), BlockStats(columns), BlockStats(columns)};
    const EdgeTest test{3 * params.delta1 + 20, params.delta2};
    // Only block rows that have a row of pixels below them are measured.
    for (int newest = 0; newest < (grey.height - 1) / block_size; ++newest) {
        edge_block_stats_row(test, grey, newest, rows[newest % 3]);
        const int row = newest - 1;
        if (row >= 1) {
            edge_block_thresholds_row(params, rows, rows[row % 3], from_edges.row(row), with_dark.row(row));
        }
    }
    fill_block_grid(from_edges);
    // With `black1` at 0 the two grids are the same.
    if (params.black1 > 0) {
        fill_block_grid(with_dark);
        max_in_place(from_edges, with_dark);
    }
    return from_edges;
}

}  // namespace

void bi_edge_threshold(const EdgeBlockParams& params, ConstGrey grey, Bitmap bitmap)
{
    if (grey.height < min_side || grey.width < min_side) return bi_threshold_fixed(0, grey, bitmap);
    std::fill_n(bitmap.data, bitmap.size_bytes(), 0);
    mark_below_blocks(grey, edge_block_thresholds(params, grey), params.black2, 0, bitmap);
}

}  // namespace talmir

/*
 * Turns four rows of pixels into the sums from which the edge-block thresholds are made, with a
 * version for each Highway target that is picked at run time. The grey sums are taken straight
 * from the page, while the edge sums are built in chunks of 64 columns. A chunk too flat to hold
 * an edge is dropped after one look at its range. Otherwise its edge pixels are written out as
 * flags and masked extremes, which are then summed block by block.
 */
#include <cmath>

#include "engine/binarise/blocks/block_rows.h"
#include "engine/binarise/threshold/edge_stats.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/binarise/threshold/edge_stats_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

/// Most of a page is blank, so each chunk of this many columns is first asked whether it can hold an edge.
constexpr int chunk_size = 64;
// Chunks start on block boundaries, so no block is split between two chunks and each sum can be
// assigned rather than added.
constexpr int chunk_blocks = chunk_size / block_size;

/// One chunk of a row of blocks: the extremes around its edge pixels, and 0 at all other pixels.
struct EdgeChunk {
    uint8_t is_edge[block_size][chunk_size], least[block_size][chunk_size], greatest[block_size][chunk_size];
};

/// The range of all that the pixels x0 .. x1 - 1 of the four rows see.
HWY_INLINE uint8_t range_around(const RowTriple* rows, int x0, int x1)
{
    // The neighbourhoods of the first row reach one row up and those of the last row one row down,
    // so these two triples cover all that the four rows see. The result is never below the range
    // of a single pixel's neighbourhood.
    const RowTriple upper = rows[0], lower = rows[block_size - 1];
    uint8_t range = 0;
    for (int x = x0; x < x1; ++x) {
        const uint8_t least = std::min(upper.least(x), lower.least(x));
        range = std::max<uint8_t>(range, std::max(upper.greatest(x), lower.greatest(x)) - least);
    }
    return range;
}

/// Columns x0 .. x1 - 1, of a chunk that starts at `origin`.
HWY_INLINE void find_edge_pixels(EdgeTest test, const RowTriple* rows, int origin, int x0, int x1,
                                 EdgeChunk& __restrict chunk)
{
    // Squared lengths are compared, so no root is needed: at a gradient of 50, a response of (30,
    // 40) gives 2500 and just passes.
    const int squared_gradient = test.gradient * test.gradient;
    for (int y = 0; y < block_size; ++y) {
        const RowTriple grey = rows[y];
        for (int x = x0; x < x1; ++x) {
            const Sobel sobel = grey.sobel(x);
            const uint8_t least = grey.least(x), greatest = grey.greatest(x), range = greatest - least;
            const bool steep = sobel.x * sobel.x + sobel.y * sobel.y >= squared_gradient;
            const uint8_t edge = (steep & (range >= test.range)) ? UINT8_MAX : 0;
            chunk.is_edge[y][x - origin] = edge & 1;
            chunk.least[y][x - origin] = edge & least;
            chunk.greatest[y][x - origin] = edge & greatest;
        }
    }
}

HWY_INLINE void sum_blocks(ConstGrey rows, int blocks, int32_t* __restrict sums)
{
    for (int block = 0; block < blocks; ++block) {
        QuadSum sum;
        for (int y = 0; y < block_size; ++y) sum.add(load_quad(rows.row(y), block));
        sums[block] = sum.total();
    }
}

HWY_INLINE void sum_squares(ConstGrey rows, int blocks, int32_t* __restrict sums)
{
    for (int block = 0; block < blocks; ++block) {
        uint32_t sum = 0;
        for (int y = 0; y < block_size; ++y) {
            const uint32_t quad = load_quad(rows.row(y), block);
            for (int shift = 0; shift < 32; shift += 8)
                sum += (quad >> shift & 0xFF) * (quad >> shift & 0xFF);
        }
        sums[block] = static_cast<int32_t>(sum);
    }
}

HWY_INLINE void sum_chunk(const EdgeChunk& chunk, int first, BlockStats& stats)
{
    const int blocks = std::min(chunk_blocks, stats.columns() - first);
    const auto view = [](const auto& rows) {
        return ConstGrey{reinterpret_cast<const uint8_t*>(&rows), block_size, chunk_size, chunk_size};
    };
    sum_blocks(view(chunk.is_edge), blocks, stats[BlockStats::edge_pixels] + first);
    sum_blocks(view(chunk.least), blocks, stats[BlockStats::minima] + first);
    sum_blocks(view(chunk.greatest), blocks, stats[BlockStats::maxima] + first);
    sum_squares(view(chunk.least), blocks, stats[BlockStats::squared_minima] + first);
    sum_squares(view(chunk.greatest), blocks, stats[BlockStats::squared_maxima] + first);
}

void edge_block_stats_row(EdgeTest test, ConstGrey page, int block_row, BlockStats& stats)
{
    // The caller reuses `stats` for later block rows, and a skipped chunk writes nothing, so its
    // zeros must come from here.
    stats.clear();
    const int top = block_row * block_size, whole = page.width / block_size;
    sum_blocks(page.rows(top, top + block_size), whole, stats[BlockStats::grey]);
    RowTriple rows[block_size];
    for (int y = 0; y < block_size; ++y) {
        rows[y] = RowTriple::at(page, top + y);
        // A width of 130 leaves columns 128 and 129 to block 32, so `stats` needs a column for the
        // partial block.
        for (int x = whole * block_size; x < page.width; ++x)
            stats[BlockStats::grey][whole] += rows[y].row[x];
    }

    // A Sobel response is at most sqrt(20) times as long as the range of its pixels.
    const int least_range = std::max<int>(test.range, static_cast<int>(test.gradient / std::sqrt(20.0)));
    for (int origin = 0, n; origin < page.width; origin += n) {
        n = std::min(chunk_size, page.width - origin);
        const int x0 = std::max(origin, 1), x1 = std::min(origin + n, page.width - 1);
        // At a gradient of 50 the least range is 11 or more; a chunk with range 10 is skipped,
        // since its longest response stays below 45.
        if (range_around(rows, x0, x1) < least_range) continue;
        EdgeChunk chunk;
        // The border columns of the page, and those past a narrow last chunk, are not written by
        // `find_edge_pixels` but are still summed with their block, so they must be 0.
        if (x1 - x0 < chunk_size) chunk = {};
        find_edge_pixels(test, rows, origin, x0, x1, chunk);
        sum_chunk(chunk, origin / block_size, stats);
    }
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(edge_block_stats_row);

void edge_block_stats_row(EdgeTest test, ConstGrey page, int block_row, BlockStats& stats)
{
    HWY_DYNAMIC_DISPATCH(edge_block_stats_row)(test, page, block_row, stats);
}

}  // namespace talmir
#endif

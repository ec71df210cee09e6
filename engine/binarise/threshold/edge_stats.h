// What the edge-block method knows of a row of blocks.
#pragma once

#include "engine/core/memory/buffer.h"
#include "engine/core/raster/views.h"

namespace talmir {

struct EdgeTest {
    int gradient;   ///< The least length of the Sobel response.
    uint8_t range;  ///< The least range of the 3 x 3 pixels.
};

/// Six sums for each block: five over its edge pixels, of the extremes of their 3 x 3 pixels, and `grey` over
/// all its pixels.
class BlockStats {
public:
    enum Measure { edge_pixels, minima, maxima, squared_minima, squared_maxima, grey, measures };

    explicit BlockStats(int columns) : sums_(size_t{measures} * columns), columns_(columns) {}

    int columns() const { return columns_; }
    int32_t* operator[](Measure measure) { return &sums_[size_t{measure} * columns_]; }
    const int32_t* operator[](Measure measure) const { return &sums_[size_t{measure} * columns_]; }
    void clear() { std::fill(sums_.begin(), sums_.end(), 0); }

private:
    Buffer<int32_t> sums_;
    int columns_;
};

/// Measures the blocks of `block_row`, which must be whole in height. The first and last column of the page
/// hold no edge pixels.
void edge_block_stats_row(EdgeTest test, ConstGrey page, int block_row, BlockStats& stats);

}  // namespace talmir

// The row kernels between pixels and blocks. Those that take a view of one block's height cover only the
// whole blocks of its width.
#pragma once

#include "engine/binarise/blocks/grid.h"
#include "engine/binarise/grey/row_triple.h"

namespace talmir {

/// The truncated mean of each block, for square blocks as large as `rows` is high: 2, 3 or 4 pixels.
void means_of_blocks(ConstGrey rows, uint8_t* means);

/// The truncated means of `levels` and `ranges` over the pixels whose range is not 0, or 0 without any.
void edge_means_of_blocks(ConstGrey levels, ConstGrey ranges, uint8_t* level_means, uint8_t* range_means);

/// Writes each of `count` cells, raised to `floor`, once for each column of its block.
void expand_cells(const uint8_t* cells, int count, uint8_t floor, uint8_t* thresholds);

/// Copies `thresholds`, raised to `dark` for the inner pixels whose 3 x 3 mean is below that.
void raise_in_dark_areas(RowTriple grey, int width, uint8_t dark, const uint8_t* thresholds, uint8_t* raised);

/// Four pixels of a row in one word, on which the four rows of a block are summed without any shuffling.
[[gnu::always_inline]] inline uint32_t load_quad(const uint8_t* row, ptrdiff_t block)
{
    uint32_t quad;
    std::memcpy(&quad, row + block * block_size, sizeof quad);
    return quad;
}

/// Sums the bytes of up to 64 quads.
class QuadSum {
public:
    [[gnu::always_inline]] void add(uint32_t quad)
    {
        halves_ += (quad & 0x00FF00FF) + (quad >> 8 & 0x00FF00FF);
    }
    [[gnu::always_inline]] int total() const
    {
        return static_cast<int>((halves_ & 0xFFFF) + (halves_ >> 16));
    }

private:
    uint32_t halves_ = 0;
};

}  // namespace talmir

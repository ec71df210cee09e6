#include "engine/binarise/blocks/block_rows.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/binarise/blocks/block_rows_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

template <int Size>
HWY_INLINE void block_means(ConstGrey rows, uint8_t* __restrict means)
{
    for (ptrdiff_t block = 0; block < rows.width / Size; ++block) {
        uint16_t sum = 0;
        if constexpr (Size == block_size) {
            QuadSum quads;
            for (int y = 0; y < Size; ++y) quads.add(load_quad(rows.row(y), block));
            sum = static_cast<uint16_t>(quads.total());
        } else {
            for (int i = 0; i < Size * Size; ++i) sum += rows.row(i / Size)[block * Size + i % Size];
        }
        means[block] = static_cast<uint8_t>(sum / (Size * Size));
    }
}

void means_of_blocks(ConstGrey rows, uint8_t* means)
{
    (rows.height == 2 ? block_means<2> : rows.height == 3 ? block_means<3> : block_means<4>)(rows, means);
}

/// 1 in each byte of `quad` that is not 0.
HWY_INLINE uint32_t nonzero_bytes(uint32_t quad)
{
    return (((quad & 0x7F7F7F7F) + 0x7F7F7F7F) | quad) >> 7 & 0x01010101;
}

void edge_means_of_blocks(ConstGrey levels, ConstGrey ranges, uint8_t* __restrict level_means,
                          uint8_t* __restrict range_means)
{
    for (ptrdiff_t block = 0; block < levels.width / block_size; ++block) {
        QuadSum level, range, count;
        uint32_t column_counts = 0;
        for (int y = 0; y < block_size; ++y) {
            const uint32_t quad = load_quad(ranges.row(y), block), counted = nonzero_bytes(quad);
            range.add(quad);
            level.add(load_quad(levels.row(y), block) & counted * UINT8_MAX);
            column_counts += counted;
        }
        count.add(column_counts);
        level_means[block] = small_mean(level.total(), count.total());
        range_means[block] = small_mean(range.total(), count.total());
    }
}

void expand_cells(const uint8_t* cells, int count, uint8_t floor, uint8_t* __restrict thresholds)
{
    for (ptrdiff_t block = 0; block < count; ++block) {
        const uint32_t quad = std::max(cells[block], floor) * 0x01010101u;
        std::memcpy(thresholds + block * block_size, &quad, sizeof quad);
    }
}

void raise_in_dark_areas(RowTriple grey, int width, uint8_t dark, const uint8_t* thresholds,
                         uint8_t* __restrict raised)
{
    const auto dark_sum = static_cast<uint16_t>(9 * dark);
    for (int x = 1; x < width - 1; ++x) {
        const uint8_t floor = grey.sum(x) < dark_sum ? dark : 0, threshold = thresholds[x];
        raised[x] = threshold > floor ? threshold : floor;
    }
    raised[0] = thresholds[0];
    raised[width - 1] = thresholds[width - 1];
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(means_of_blocks);

void means_of_blocks(ConstGrey rows, uint8_t* means)
{
    HWY_DYNAMIC_DISPATCH(means_of_blocks)(rows, means);
}

HWY_EXPORT(edge_means_of_blocks);

void edge_means_of_blocks(ConstGrey levels, ConstGrey ranges, uint8_t* level_means, uint8_t* range_means)
{
    HWY_DYNAMIC_DISPATCH(edge_means_of_blocks)(levels, ranges, level_means, range_means);
}

HWY_EXPORT(expand_cells);

void expand_cells(const uint8_t* cells, int count, uint8_t floor, uint8_t* thresholds)
{
    HWY_DYNAMIC_DISPATCH(expand_cells)(cells, count, floor, thresholds);
}

HWY_EXPORT(raise_in_dark_areas);

void raise_in_dark_areas(RowTriple grey, int width, uint8_t dark, const uint8_t* thresholds, uint8_t* raised)
{
    HWY_DYNAMIC_DISPATCH(raise_in_dark_areas)(grey, width, dark, thresholds, raised);
}

}  // namespace talmir
#endif

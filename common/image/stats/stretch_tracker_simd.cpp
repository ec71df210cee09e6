// Along a row the tracker's state passes from pixel to pixel, which no vector can follow. But a steep edge
// is short: whether a stretch ends at a pixel shows in three pixels, and the previous end lies at most eight
// back. So each pixel looks back for the nearest end, and finds the stretch's first value just before it.
#include <algorithm>

#include "common/image/stats/stretch_tracker.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "common/image/stats/stretch_tracker_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace common::HWY_NAMESPACE {

constexpr int look_back = steep_edge_length + 2;
constexpr int block = 512;

/// One block of pixels. `ends` says where stretches end; both can be read from before the block on.
HWY_INLINE void steep_edges_of_block(const uint8_t* HWY_RESTRICT pixels, const uint8_t* HWY_RESTRICT ends,
                                     uint8_t* HWY_RESTRICT lengths)
{
    for (int x = 0; x < block; ++x) {
        uint8_t length = 0, origin = 0;
#pragma GCC unroll 8
        for (int back = steep_edge_length; back >= 1; --back) {
            const uint8_t before_end = pixels[x - back - 1];
            length = ends[x - back] ? back : length;
            origin = ends[x - back] ? before_end : origin;
        }
        const bool edge = (ends[x] != 0) & (grey_distance(origin, pixels[x - 1]) >= edge_amplitude);
        lengths[x] = edge ? length : 0;
    }
}

void steep_edge_lengths(const uint8_t* row, int width, uint8_t* lengths)
{
    HWY_ALIGN uint8_t padded[look_back + block] = {}, padded_ends[look_back + block] = {}, found[block];
    uint8_t* pixels = padded + look_back;
    uint8_t* ends = padded_ends + look_back;
    std::fill_n(padded, look_back, row[0]);
    for (int done = 0, count; done < width; done += count) {
        count = std::min(block, width - done);
        std::copy_n(row + done, count, pixels);
        for (int x = 0; x < block; ++x) {
            ends[x] = ends_stretch(slope_between(pixels[x - 2], pixels[x - 1]),
                                   slope_between(pixels[x - 1], pixels[x]));
        }
        if (done == 0) ends[0] = true;  // Lengths count from the start of the row.
        steep_edges_of_block(pixels, ends, found);
        std::copy_n(found, count, lengths + done);
        std::copy_n(padded + block, look_back, padded);
        std::copy_n(padded_ends + block, look_back, padded_ends);
    }
}

void track_column_edges(uint8_t* HWY_RESTRICT origins, int8_t* HWY_RESTRICT slopes, const uint8_t* above,
                        const uint8_t* row, size_t width, uint8_t* HWY_RESTRICT edges)
{
    for (size_t x = 0; x < width; ++x) {
        StretchTracker column{origins[x], slopes[x]};
        edges[x] = column.step(above[x], row[x]) >= edge_amplitude;
        origins[x] = column.origin;
        slopes[x] = column.slope;
    }
}

}  // namespace common::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace common {

HWY_EXPORT(steep_edge_lengths);
HWY_EXPORT(track_column_edges);

void steep_edge_lengths(const uint8_t* row, int width, uint8_t* lengths)
{
    if (width > 0) HWY_DYNAMIC_DISPATCH(steep_edge_lengths)(row, width, lengths);
}

void ColumnTrackers::step(const uint8_t* above, const uint8_t* row, uint8_t* edges)
{
    HWY_DYNAMIC_DISPATCH(track_column_edges)
    (origins_.data(), slopes_.data(), above, row, origins_.size(), edges);
}

}  // namespace common
#endif

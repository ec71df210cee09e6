#pragma once

#include <array>

#include "engine/core/memory/buffer.h"
#include "engine/core/raster/views.h"

namespace talmir {

/// The number of pixels of each grey level.
using Histogram = std::array<int64_t, 256>;

/// Counts grey levels a row at a time, so that a row can be counted while it is still in the cache.
class LevelCounter {
public:
    /// `expected_pixels`, about as many as will be counted, chooses the way of counting; any count is exact.
    explicit LevelCounter(int64_t expected_pixels);

    void add(const uint8_t* pixels, int count);
    void add(ConstGrey grey);

    /// What has been counted so far.
    const Histogram& levels();

private:
    static constexpr int tables = 8;

    void fold();

    /// Counts of neighbouring pairs of pixels, by both levels: empty on small pages.
    Buffer<uint32_t> pairs_;
    /// Counts of single pixels, in tables that take turns. The spare entries keep the counters of one
    /// level out of each other's cache sets.
    uint32_t singles_[tables][256 + 8];
    /// Pixels in the 32-bit counts, which therefore cannot overflow while this stays below 2^32.
    int64_t unfolded_ = 0;
    Histogram levels_{};
};

/// Adds the pixels of `grey` to `histogram`.
void count_levels(ConstGrey grey, Histogram& histogram);

}  // namespace talmir

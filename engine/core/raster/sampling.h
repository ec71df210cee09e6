// Where the pixels of a resized image lie in its source, in fixed point and with no half-pixel offset.
#pragma once

#include "engine/core/raster/row_runs.h"

namespace talmir {

/// The two source pixels around a position, and their weights. The last pixel is its own neighbour.
struct Sample {
    int first, second;
    int first_weight, second_weight;

    int mix(int a, int b) const { return a * first_weight + b * second_weight; }
};

/// The samples along one direction: pixel i lies at i times the truncated step. Both sizes are at least 1,
/// and `src_size` is below 2^(31 - fraction_bits).
class SampleAxis {
public:
    SampleAxis(int fraction_bits, int src_size, int dst_size)
        : samples_(dst_size), samples_before_(src_size + 1)
    {
        const int one = 1 << fraction_bits;
        const int step = src_size * one / dst_size;
        int passed = 0;
        for (int i = 0; i < dst_size; ++i) {
            const int first = i * step >> fraction_bits;
            const int fraction = i * step & (one - 1);
            samples_[i] = {first, std::min(first + 1, src_size - 1), one - fraction, fraction};
            while (passed <= first) samples_before_[passed++] = i;
        }
        while (passed <= src_size) samples_before_[passed++] = dst_size;
    }

    const Sample& operator[](int i) const { return samples_[i]; }
    const Sample* begin() const { return samples_.begin(); }
    const Sample* end() const { return samples_.end(); }

    /// The samples that have one of their two pixels in `source`.
    Span touching(Span source) const
    {
        return {samples_before_[std::max(source.x0 - 1, 0)], samples_before_[source.x1]};
    }

private:
    Buffer<Sample> samples_;
    Buffer<int> samples_before_;  ///< For each source pixel, how many samples start before it.
};

}  // namespace talmir

// Reproducible pseudo-random numbers: a seed gives the same sequence everywhere.
#pragma once

#include <cstdint>

#include "common/image/errors.h"

namespace common {

/// A linear congruential generator.
class RandomGenerator {
public:
    RandomGenerator() = default;
    explicit RandomGenerator(int seed) : state_(static_cast<uint64_t>(int64_t{seed})) {}

    /// From 0 to 32767.
    int draw()
    {
        state_ = state_ * 1103515245 + 12345;
        return static_cast<int>(state_ >> 16 & max_draw);
    }

    /// From 0 to 2^30 - 1.
    int draw30()
    {
        const int high = draw();
        return high << 15 | draw();
    }

    int draw_below(int n)
    {
        throw_unless(n != 0, "draw_below: n must not be 0");
        return draw30() % n;
    }

    /// From `lo` to `hi` - 1. The upper bound alone decides between a 15-bit and a 30-bit draw.
    int draw_between(int lo, int hi)
    {
        throw_unless(hi > lo, "draw_between: hi must exceed lo");
        return static_cast<int>(lo + (hi > max_draw ? draw30() : draw()) % (int64_t{hi} - lo));
    }

    /// True with the probability `p`, in thousandths.
    bool chance(float p) { return p * 1000 > static_cast<float>(draw() % 1000); }

private:
    static constexpr int max_draw = 0x7FFF;

    uint64_t state_ = 0;
};

/// Draws from `lo` to `hi`, both included, but never beyond `lo` + 32767.
class RandomRange {
public:
    RandomRange() = default;
    RandomRange(int lo, int hi, int seed) : generator_(seed), lo_(lo), span_(int64_t{hi} - lo + 1) {}

    /// An empty range can be made, but throws here.
    int draw()
    {
        throw_unless(span_ > 0, "RandomRange::draw: hi must not be below lo");
        return static_cast<int>(lo_ + generator_.draw() % span_);
    }

private:
    RandomGenerator generator_;
    int lo_ = 0;
    int64_t span_ = 1;
};

}  // namespace common

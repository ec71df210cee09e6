// Where the pixels of a scaled row or column lie in the source.
#pragma once

#include <cstdint>

namespace talmir {

/// A place at or after sample `index`.
struct Position {
    int index;
    int phase;        ///< On an exact axis: the way to the next sample, in units of 1 / denominator.
    double fraction;  ///< On any other: the same from 0 to 1.

    bool on_sample() const { return phase == 0 && fraction == 0; }
};

/// Pixel i lies at i * source / target. An axis whose target size is 2, 3/2 or 4/3 of the source size,
/// rounded down, is exact: it takes that very ratio, and is scaled in integers.
class AxisMap {
public:
    AxisMap(int source, int target) : source_(source), target_(target), ratio_(1.0 * source / target)
    {
        for (int step = 1; step <= 3 && !exact(); ++step) {
            if (target == int64_t{source} * (step + 1) / step) step_ = step;
        }
    }

    int source() const { return source_; }
    int target() const { return target_; }
    bool exact() const { return step_ != 0; }
    int denominator() const { return step_ + 1; }

    Position operator[](int i) const
    {
        if (exact()) {
            const int64_t n = int64_t{i} * step_;
            return {static_cast<int>(n / denominator()), static_cast<int>(n % denominator()), 0};
        }
        const double place = i * ratio_;
        const int index = static_cast<int>(place);
        return {index, 0, place - index};
    }

private:
    int source_, target_;
    double ratio_;
    int step_ = 0;
};

}  // namespace talmir

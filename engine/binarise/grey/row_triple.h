// What the 3 x 3 row kernels are written in. They are plain loops over these inline measures, which the
// compiler vectorises for each target; the narrow result types keep the lanes narrow.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

struct Sobel {
    int16_t x, y;  ///< To the right and downwards; within -1020 .. 1020.
};

/// A row between its neighbours. The measures cover the nine pixels around column `x`.
struct RowTriple {
    const uint8_t *above, *row, *below;

    /// Row `y`, which stands in for a neighbour that the image lacks.
    static RowTriple at(ConstGrey grey, int y)
    {
        return {grey.row(std::max(y - 1, 0)), grey.row(y), grey.row(std::min(y + 1, grey.height - 1))};
    }

    /// Joins the nine pixels, each mapped by `term`, with `join`.
    template <class T, class Term, class Join>
    [[gnu::always_inline]] T fold(ptrdiff_t x, Term term, Join join) const
    {
        const auto column = [&](ptrdiff_t i) __attribute__((always_inline))->T
        {
            return join(join(term(above[i]), term(row[i])), term(below[i]));
        };
        return join(join(column(x - 1), column(x)), column(x + 1));
    }

    template <class T, class Term>
    [[gnu::always_inline]] T sum_of(ptrdiff_t x, Term term) const
    {
        return fold<T>(x, term, [](T a, T b) -> T { return a + b; });
    }

    [[gnu::always_inline]] uint8_t least(ptrdiff_t x) const
    {
        return fold<uint8_t>(x, itself, [](uint8_t a, uint8_t b) { return a < b ? a : b; });
    }

    [[gnu::always_inline]] uint8_t greatest(ptrdiff_t x) const
    {
        return fold<uint8_t>(x, itself, [](uint8_t a, uint8_t b) { return a > b ? a : b; });
    }

    [[gnu::always_inline]] uint16_t sum(ptrdiff_t x) const { return sum_of<uint16_t>(x, itself); }

    [[gnu::always_inline]] uint8_t count_nonzero(ptrdiff_t x) const
    {
        return sum_of<uint8_t>(x, [](uint8_t value) -> uint8_t { return value < 1 ? value : 1; });
    }

    [[gnu::always_inline]] Sobel sobel(ptrdiff_t x) const
    {
        const auto falling = static_cast<int16_t>(below[x + 1] - above[x - 1]);
        const auto rising = static_cast<int16_t>(above[x + 1] - below[x - 1]);
        return {static_cast<int16_t>(falling + rising + 2 * (row[x + 1] - row[x - 1])),
                static_cast<int16_t>(falling - rising + 2 * (below[x] - above[x]))};
    }

    static constexpr auto itself = [](uint8_t value) { return value; };
};

/// The truncated mean, or 0 when `sum` and `count` are 0. Exact while `sum` is below 2^16; unlike an integer
/// division it has a vector form.
[[gnu::always_inline]] inline uint8_t small_mean(int sum, int count)
{
    return static_cast<uint8_t>(
        static_cast<int>(static_cast<float>(sum) / static_cast<float>(count > 1 ? count : 1)));
}

}  // namespace talmir

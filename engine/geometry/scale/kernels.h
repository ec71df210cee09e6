// The row loops of the scaler. Both passes filter four rows of samples, the taps, into one row. For the
// vertical pass those are rows of the image; the horizontal pass first picks them out of a source row.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/geometry/scale/filters.h"

namespace talmir {

/// The samples a, b, c and d of each pixel. Rows that the filter does not read may be null.
using Taps = std::array<const uint8_t*, 4>;

/// One shuffle: byte `to + i` of a tap row is byte `from + order[i]` of the source row.
struct Pick {
    static constexpr int size = 16;

    int from, to;
    uint8_t order[size];
};

/// Carries out the picks in turn, for tap k on the row that starts at `row + k`. Each pick reads and
/// writes `Pick::size` bytes.
void pick_taps(Filter filter, std::span<const Pick> picks, const uint8_t* row, std::array<uint8_t*, 4> taps);

/// The `Weights` of each pixel, as four rows.
using WeightRows = std::array<const uint8_t*, 4>;

// With one position for the whole row, and with one for each pixel. `out` is none of the taps.
void filter_exact(Filter filter, Taps taps, Weights weights, int denominator, std::span<uint8_t> out);
void filter_exact(Filter filter, Taps taps, WeightRows weights, int denominator, std::span<uint8_t> out);
void filter_general(Filter filter, Taps taps, double fraction, std::span<uint8_t> out);
void filter_general(Filter filter, Taps taps, const double* fractions, std::span<uint8_t> out);

}  // namespace talmir

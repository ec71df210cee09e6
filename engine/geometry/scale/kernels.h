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

/// How the tap rows are gathered from a source row, `size` bytes at a time. Pick j fills bytes `size * j`
/// onwards of every tap row from its `windows` windows of `size` bytes: window w starts at byte
/// `from[windows * j + w]` of the row that starts at the tap's own place, and gives byte i of the pick its
/// own byte `order[size * (windows * j + w) + i]`, unless that is `none`. Each byte comes from one window.
struct Picks {
    static constexpr int size = 16;
    static constexpr uint8_t none = 0x80;

    int windows;
    std::span<const int> from;
    std::span<const uint8_t> order;
};

/// Carries out the picks, for tap k on the row that starts at `row + k`. The tap rows start on a vector
/// boundary.
void pick_taps(Filter filter, Picks picks, const uint8_t* row, std::array<uint8_t*, 4> taps);

/// The `Weights` of each pixel, as four rows.
using WeightRows = std::array<const uint8_t*, 4>;

// With one position for the whole row, and with one for each pixel. `out` is none of the taps.
void filter_exact(Filter filter, Taps taps, Weights weights, int denominator, std::span<uint8_t> out);
void filter_exact(Filter filter, Taps taps, WeightRows weights, int denominator, std::span<uint8_t> out);
void filter_general(Filter filter, Taps taps, double fraction, std::span<uint8_t> out);
void filter_general(Filter filter, Taps taps, const double* fractions, std::span<uint8_t> out);

}  // namespace talmir

// Rising and falling stretches along a line of grey pixels.
//
// A stretch rises strictly or falls strictly. It ends at the first pixel that turns back or repeats the one
// before, so one that runs into the end of the line never ends. Its amplitude is the difference between its
// first and last values. Its length is the distance from where the previous stretch ended, or from the
// start of the line: a plateau counts towards the stretch that follows it.
#pragma once

#include <cstdint>
#include <vector>

namespace common {

/// A stretch of at least this amplitude is an edge.
inline constexpr int edge_amplitude = 40;
/// An edge of at most this length is steep.
inline constexpr int steep_edge_length = 8;

constexpr uint8_t grey_distance(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>((a > b ? a : b) - (a > b ? b : a));
}

/// 1 for a rise, -1 for a fall, 0 for a plateau.
constexpr int8_t slope_between(uint8_t previous, uint8_t value)
{
    return static_cast<int8_t>((value > previous) - (value < previous));
}

constexpr bool ends_stretch(int8_t slope, int8_t next_slope)
{
    return (slope != 0) & (next_slope != slope);
}

/// The state of one line. It starts as `{first pixel}`.
struct StretchTracker {
    uint8_t origin = 0;  ///< The first value of the current stretch.
    int8_t slope = 0;

    /// Moves on by one pixel, and returns the amplitude of the stretch that ends there; 0 when none does.
    constexpr uint8_t step(uint8_t previous, uint8_t value)
    {
        const int8_t next_slope = slope_between(previous, value);
        const uint8_t next_origin = ends_stretch(slope, next_slope) ? previous : origin;
        const uint8_t amplitude = grey_distance(origin, next_origin);
        *this = {next_origin, next_slope};
        return amplitude;
    }
};

/// Writes, at each pixel of `row` where a steep edge ends, the length of that edge; elsewhere 0.
void steep_edge_lengths(const uint8_t* row, int width, uint8_t* lengths);

/// A tracker for each column of an image.
class ColumnTrackers {
public:
    ColumnTrackers(const uint8_t* top_row, int width) : origins_(top_row, top_row + width), slopes_(width) {}

    /// Moves on from the row `above` to `row`. Writes 1 where an edge of any length ends, and 0 elsewhere.
    void step(const uint8_t* above, const uint8_t* row, uint8_t* edges);

private:
    std::vector<uint8_t> origins_;
    std::vector<int8_t> slopes_;
};

}  // namespace common

// The test for a halftone: few flat stretches, and many steep transitions, about as many down as across.
#pragma once

#include <cstdint>

namespace talmir {

/// For each of a row of pixels, the size of its window and the sums over it.
struct WindowRow {
    int rows;
    const int32_t* columns;
    const uint32_t *edges_across, *edges_down, *flatness;
    const uint32_t *page_edges, *page_edge_lengths;  ///< At the page's own resolution.
};

struct Marked {
    int64_t pixels = 0;
    int64_t transition_widths = 0;
};

/// Writes 0 for each of `count` pixels that passes and 255 for the others, and adds the former to `marked`.
void mark_halftone_row(WindowRow windows, int count, bool fine, uint8_t* mask, Marked& marked);

}  // namespace talmir

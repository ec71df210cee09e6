// Choosing the instance that stands for a symbol.
#pragma once

#include <optional>

#include "engine/segment/symbols/frames.h"

namespace talmir {

/// How many instances cover each pixel of a frame.
struct CountGrid {
    CountGrid(int height, int width) : height(height), width(width), steps(size_t{1} * height * (width + 1))
    {}

    int32_t* row(int y) { return &steps[size_t{1} * y * (width + 1)]; }

    int height, width;
    /// Each cell holds its count less that of the cell to its left, so that a run of any length is two
    /// changes.
    std::vector<int32_t> steps;
};

/// Counts the pixels of `component`, with the corner of its box at `origin`. It must fit.
void tm_accumulate_runs(CountGrid& grid, const stt_box& component, const RunList& runs, Offset origin);

/// The frame of the pixels that more than half of `count` instances cover, if there are any.
std::optional<OwnedFrame> tm_majority_bitmap(CountGrid& grid, int count);

/// In every symbol of three or more, puts the instance first that agrees best with the majority, and measures
/// the offsets from it. A symbol stays as it is when its instances stray beyond the frame of the present
/// representative, or have no majority.
void tm_choose_representatives(SymbolSet& set, const FrameStore& frames);

}  // namespace talmir

// Finds the cells of a page that hold nothing but a speckle.
#pragma once

#include <vector>

#include "common/image/image.h"
#include "common/image/point.h"

namespace talmir {

using DoubleBox = common::Box2d;

struct CellCounts {
    int area;
    int black;
    int inner_black;  ///< Without the cell's outermost rows and columns.
    uint32_t h_changes, v_changes;
};

/// How often each check has failed while `counting` was set.
struct DespeckleCheckCounters {
    bool counting = false;
    uint32_t minBlackPixelsCheckFailed = 0;
    uint32_t littleAmountOfBlackCheckFailed = 0;
    uint32_t surroundedByWhiteCheckFailed = 0;
    uint32_t specklesOnlyCheckFailed = 0;
};

/// Whether the cell has a little black, away from its rim and about as wide as it is high.
bool speckle_checks_pass(DespeckleCheckCounters& counters, const CellCounts& cell);

/// Writes to the standard output.
void print_despeckle_counters(const DespeckleCheckCounters& counters);

/// The cells of a bitonal page that pass the checks, in row order, as their first and last pixels. Cells
/// overlap by half; below a size of 2 there are none.
std::vector<DoubleBox> find_speckle_cells(const common::Image& page, int cell_width, int cell_height);

}  // namespace talmir

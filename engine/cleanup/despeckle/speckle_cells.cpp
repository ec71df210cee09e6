/*
 * Finds the cells of a page that hold nothing but speckles. The page is cut into overlapping
 * cells, and integral images supply the black pixels and colour changes of each. A cell is
 * reported when it passes four checks: enough black inside, little black overall, an almost white
 * rim, and about as many changes along rows as along columns. The counters can record which checks
 * fail, for printing.
 */
#include "engine/cleanup/despeckle/speckle_cells.h"

#include <cstdio>
#include <cstdlib>

#include "common/image/stats/integral_image_stats.h"
#include "engine/core/raster/row_runs.h"

namespace talmir {
namespace {

constexpr int min_inner_black = 2;
constexpr int max_black_percent = 15;
constexpr int max_rim_black = 2;
constexpr int max_change_imbalance = 2;
/// What is left of the page after whole cells gets a cell of its own from this size on.
constexpr int min_remainder = 3;

// Cells start half a cell apart, so that a speckle cut by one cell's edge can lie inside the next.
// A page of 47 with cells of 20 gives 0-20, 10-30, 20-40 and the remainder 40-47, ends excluded.
std::vector<Span> cells_along(int page_size, int cell_size)
{
    std::vector<Span> cells;
    // A size of 1 would make the step below 0, and the loop would not end.
    if (cell_size < 2) return cells;
    for (int start = 0; start <= page_size - cell_size; start += cell_size / 2) {
        cells.push_back({start, start + cell_size});
    }
    if (const int rest = page_size % cell_size; rest >= min_remainder) {
        cells.push_back({page_size - rest, page_size});
    }
    return cells;
}

}  // namespace

bool speckle_checks_pass(DespeckleCheckCounters& counters, const CellCounts& cell)
{
    // All four checks run even after a failure, so one cell can raise several counters.
    bool passed = true;
    const auto check = [&](bool holds, uint32_t& failures) {
        passed &= holds;
        failures += counters.counting && !holds;
    };
    check(cell.inner_black >= min_inner_black, counters.minBlackPixelsCheckFailed);
    // The share is rounded down: a cell of 20 by 20 may have 400 * 15 / 100 = 60 black pixels. The
    // product is taken in 64 bits so that a large area cannot overflow it.
    check(cell.black <= int64_t{cell.area} * max_black_percent / 100,
          counters.littleAmountOfBlackCheckFailed);
    // The difference is the black in the outermost one-pixel frame, where more than 2 pixels
    // suggest something that runs on beyond the cell.
    check(cell.black - cell.inner_black <= max_rim_black, counters.surroundedByWhiteCheckFailed);
    check(std::abs(int64_t{cell.h_changes} - cell.v_changes) <= max_change_imbalance,
          counters.specklesOnlyCheckFailed);
    return passed;
}

void print_despeckle_counters(const DespeckleCheckCounters& counters)
{
    std::printf("\n");
    if (!counters.counting) {
        std::printf("Not counting - debug disabled \n");
        return;
    }
    std::printf("minBlackPixelsCheckFailed %u\n", counters.minBlackPixelsCheckFailed);
    std::printf("littleAmountOfBlackCheckFailed %u\n", counters.littleAmountOfBlackCheckFailed);
    std::printf("surroundedByWhiteCheckFailed %u\n", counters.surroundedByWhiteCheckFailed);
    std::printf("specklesOnlyCheckFailed %u\n", counters.specklesOnlyCheckFailed);
}

std::vector<DoubleBox> find_speckle_cells(const common::Image& page, int cell_width, int cell_height)
{
    // Built once for the page, so that a cell's sums need no new pass over its pixels.
    const common::IntegralImageStats black(page, common::IntegralMode::black);
    const common::IntegralImageStats changes(page, common::IntegralMode::changes);
    const std::vector<Span> all_columns = cells_along(page.width(), cell_width);
    DespeckleCheckCounters not_counting;
    std::vector<DoubleBox> found;

    for (const Span rows : cells_along(page.height(), cell_height)) {
        for (const Span columns : all_columns) {
            // Spans exclude their end but the sums include their last pixel, hence the - 1. A span
            // 0-20 gives 0 to 19, and 1 to 18 for the inner part.
            const int first[] = {columns.x0, rows.x0}, last[] = {columns.x1 - 1, rows.x1 - 1};
            const int inner_first[] = {first[0] + 1, first[1] + 1}, inner_last[] = {last[0] - 1, last[1] - 1};
            const CellCounts cell{.area = columns.length() * rows.length(),
                                  .black = static_cast<int>(black.sum_rect_a4(first, last)),
                                  .inner_black = static_cast<int>(black.sum_rect_a4(inner_first, inner_last)),
                                  .h_changes = changes.sum_rect_a2(first, last),
                                  .v_changes = changes.sum_rect_a3(first, last)};
            if (speckle_checks_pass(not_counting, cell)) {
                // The corner with the larger coordinates goes first, and both corners are pixels
                // inside the cell.
                found.push_back({{1.0 * last[0], 1.0 * last[1]}, {1.0 * first[0], 1.0 * first[1]}});
            }
        }
    }
    return found;
}

}  // namespace talmir

// Run passes along diagonals, and along lines that move sideways by one column at every `k`-th row of the
// page. Antidiagonals run down to the left, diagonals down to the right.
//
// Only a stretch with the other colour before and after it inside the window is changed. A line that
// enters the window through a side is judged from the pixel before its first, white where that lies
// beyond the window's bytes: when that pixel already has the colour that the pass writes, the line stays
// as it is. Results are those of run_passes.h; `k` below 1 gives -1.
#pragma once

#include "engine/core/log/report.h"
#include "engine/core/raster/views.h"

namespace talmir {

// Blacken the white gaps of fewer than `n` rows.
int fill_gaps_antidiagonal(logger_holder* log, int n, Bitmap page, Rect window);
int fill_gaps_diagonal(logger_holder* log, int n, Bitmap page, Rect window);
int fill_gaps_antidiagonal_slanted(logger_holder* log, int k, int n, Bitmap page, Rect window);
int fill_gaps_diagonal_slanted(logger_holder* log, int k, int n, Bitmap page, Rect window);

// Whiten the black runs of fewer than `n` rows.
int remove_short_runs_antidiagonal(logger_holder* log, int n, Bitmap page, Rect window);
int remove_short_runs_diagonal(logger_holder* log, int n, Bitmap page, Rect window);

}  // namespace talmir

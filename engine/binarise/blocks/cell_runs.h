// The core's run passes, for a grid of one bit a block. These throw when memory runs out.
#pragma once

#include "engine/core/boundary.h"
#include "engine/core/morphology/run_passes.h"

namespace talmir {

template <auto Pass>
void cell_run_pass(int n, Bitmap cells, Rect window)
{
    require_ok(Pass(nullptr, n, cells, window));
}

inline constexpr auto bi_dilate_runs_h = cell_run_pass<dilate_runs_h>;
inline constexpr auto bi_dilate_runs_v = cell_run_pass<dilate_runs_v>;
inline constexpr auto bi_erode_runs_h = cell_run_pass<erode_runs_h>;
inline constexpr auto bi_erode_runs_v = cell_run_pass<erode_runs_v>;

}  // namespace talmir

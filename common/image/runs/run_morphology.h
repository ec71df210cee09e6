// One-dimensional morphology of a bitonal image, in place, on each row, column or diagonal by itself.
// An `n` of 0 or less changes nothing. Without memory a pass throws `std::bad_alloc`, with nothing changed.
#pragma once

#include "common/image/basic_image.h"

namespace common {

// These blacken every white gap shorter than `n` that has black at both ends.
void close_run_gaps_horizontal(BasicImage& image, int n);
void close_run_gaps_vertical(BasicImage& image, int n);

// These lengthen every black run by `n` at both ends.
void widen_runs(BasicImage& image, int n);
void widen_runs_vertical(BasicImage& image, int n);

// These shorten every black run by `n` at both ends, also at the image's edge.
void shrink_runs(BasicImage& image, int n);
void shrink_runs_vertical(BasicImage& image, int n);

}  // namespace common

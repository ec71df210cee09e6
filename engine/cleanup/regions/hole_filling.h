#pragma once

#include "engine/core/log/report.h"
#include "engine/core/raster/bits.h"

namespace talmir {

/// Gives the `colour` to each gap between two of its runs that is bridged both from above and from below.
/// Returns 0, or -1 with the page unchanged when memory runs out.
int mcrop_fill_core(logger_holder* log, Colour colour, Bitmap page);

}  // namespace talmir

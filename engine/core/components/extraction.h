// Connected components as lists of boxes and runs.
#pragma once

#include "engine/core/components/boxes.h"
#include "engine/core/components/zones.h"

namespace talmir {

struct component_limits {
    int16_t max_dim = INT16_MAX;  ///< A component at least this wide and this high is dropped.
    int16_t min_pixels = 0;       ///< A component needs more pixels than this.
    int16_t dforeback = 0;        ///< The contrast that the box filter asks for; 0 switches it off.
    int16_t factor_photo = 0;     ///< The weight of the filter's photo measure.
    int16_t mask_step = 4;        ///< The reduction of `ComponentSource::mask`. Only 4 is supported.
};

struct component_params {
    component_limits limits{};
    bool photo_test = false;
};

/// Finds the 8-connected components of `colour` inside `window`, and puts a box for each at the head of
/// `boxes` as it closes. With `drop_border`, those that reach a side of the window are left out. The
/// window's two columns may come in either order.
///
/// `runs` may be null; otherwise it receives every run in scan order, also those of dropped components.
/// The chain of a box is in no useful order until `sort_component_runs`.
/// When the boxes grow to 32000 the single pixels among them are erased, and at 100000 ever larger ones.
/// Returns -1 when memory runs out or a coordinate is above `max_coordinate`.
int extract_components(logger_holder* log, const component_params& params, Colour colour, bool drop_border,
                       ConstBitmap page, Rect window, BoxList& boxes, RunList* runs);

struct ComponentSource {
    ConstBitmap page;
    ConstGrey grey{};    ///< Optional: the same page in grey, which the box filter needs.
    ConstBitmap mask{};  ///< Optional: a reduced page whose black pixels are added to `page`.
};

/// The same inside a zone whose row order is built.
int scan_components(logger_holder* log, const component_params& params, Colour colour, bool drop_border,
                    const ComponentSource& source, const zn_zone& zone, const SideList& sides, BoxList& boxes,
                    RunList* runs);

/// Relinks the runs of each box by row, then by column. Returns -1 when memory runs out.
int sort_component_runs(logger_holder* log, BoxList& boxes, RunList& runs);

/// Draws the chain of runs that starts at `first_run`.
void paint_run_list(Colour colour, Bitmap page, int32_t first_run, const RunList& runs);

}  // namespace talmir

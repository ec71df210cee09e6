// Tests a component against the grey page: does it stand out from its surroundings, like a solid mark?
#pragma once

#include "engine/core/components/extraction.h"

namespace talmir {

/// The trace flag that has every decision written as a trace block.
inline constexpr uint32_t trace_box_filter = 0x10;

/// True when the component is to be dropped: it is not darker than the background around it by
/// `dforeback`, or it fails the photo test. Without a grey page nothing is dropped.
bool filter_component_box(logger_holder* log, const stt_box& box, const RunList& runs, ConstBitmap page,
                          ConstGrey grey, const component_params& params);

// These look only at pixels inside the page.
bool has_white_neighbour(ConstBitmap page, int x, int y);
bool has_black_neighbour(ConstBitmap page, int x, int y);
bool has_white_in_5x5(ConstBitmap page, int x, int y);
/// Answers like a status: 0 when the pixel and its neighbours are all white, else 1.
int neighbourhood_is_white(ConstBitmap page, int x, int y);

/// The mean grey value of those border pixels of the 5 x 5 window, clipped to the page, whose
/// neighbourhood is white; -1 when there is none.
int ring_background_level(ConstBitmap page, ConstGrey grey, int x, int y);

}  // namespace talmir

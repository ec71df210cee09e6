// Sorts the components of a page into long ones, which are listed, and short ones, which are erased.
#pragma once

#include <span>

#include "engine/core/components/boxes.h"

namespace talmir {

/// The bounding box of a long component.
using line_segment = Box16;
using SegmentList = QimListT<line_segment>;

inline constexpr int max_line_segments = 100000;

/// Answers 1 for a short component and 0 for a long one. It is also asked about components that are still
/// growing, and one that it has called long must stay so.
using segment_length_callback = int32_t (*)(void* context, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                                            uint32_t pixel_count);

// The context of these two points to the largest `int32_t` extent that is still short.
int32_t is_short_horizontally(void* context, int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint32_t);
int32_t is_short_vertically(void* context, int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint32_t);

/// Erases the short components of `window`, and puts each long one at the head of `segments` as it closes.
///
/// A `colour` of 0 labels black and any other white; erasing blackens only when it is 1. Returns 0, or -1
/// when memory runs out or the list would exceed `max_line_segments`.
int detect_line_segments(logger_holder* log, Bitmap page, Rect window, uint32_t colour,
                         segment_length_callback is_short, void* context, SegmentList& segments);

/// `index` must be in use.
inline Rect get_line_segment(const SegmentList& segments, int32_t index)
{
    return segments[index].rect();
}

inline int line_segment_count(const SegmentList& segments)
{
    return segments.count();
}

/// Writes the middle columns of as many segments as fit, the oldest first, and returns their number; or -1
/// when `midpoints` has no room at all.
int line_segment_midpoints(const SegmentList& segments, std::span<uint16_t> midpoints);

/// Appends the segments of `from` to another list. Returns 0, or -1 when memory runs out.
int copy_line_segments(logger_holder* log, SegmentList& to, const SegmentList& from);

}  // namespace talmir

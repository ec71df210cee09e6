// Finding and removing underlines, by run morphology and a search for long components.
#pragma once

#include "engine/cleanup/lines/line_segments.h"

namespace talmir {

struct UnderlineSearch {
    uint32_t colour;   ///< As for `detect_line_segments`.
    Axis along;        ///< The direction of the segments that are sought.
    int limit;         ///< A segment is longer than this.
    int cross_length;  ///< Shorter runs along the segments are dropped, ...
    int line_length;   ///< ... and so are runs across them that are at least this long.
    int dilation;      ///< How far a segment may waver to either side.
    Span columns;      ///< Where segments are sought. The filters work on the whole page.
};

/// Filters `src` into `dst`, which has its size and row length. Returns how many rows (of vertical
/// segments) or columns (of horizontal ones) the segments cover, or -1.
int extract_underline_core(logger_holder* log, const UnderlineSearch& search, ConstBitmap src, Bitmap dst);

struct UnderlineSettings {
    int limit;       ///< An underline is longer than this.
    int min_length;  ///< The shortest run that is part of one.
    int waver;       ///< How far it may waver to either side.
    int margin;      ///< How far to either side of it pixels are erased.
    int gap;         ///< Strokes are joined again across shorter gaps.
};

// These erase underlines and add them to `segments`. They return 0, or -1 with the page unchanged.
int remove_underlines_h(logger_holder* log, Bitmap page, const UnderlineSettings& settings,
                        SegmentList& segments);
int remove_underlines_v(logger_holder* log, Bitmap page, const UnderlineSettings& settings,
                        SegmentList& segments);

}  // namespace talmir

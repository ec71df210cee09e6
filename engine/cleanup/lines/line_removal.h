// Erases ruled lines from a page, and keeps the strokes that cross them.
#pragma once

#include "engine/core/log/report.h"
#include "engine/core/raster/views.h"

namespace talmir {

/// Lengths in pixels. One of 0 or below skips its step.
struct LineSettings {
    int min_length = 128;    ///< The shortest run that is a line.
    int max_thickness = 16;  ///< Runs across the lines that are at least this long stay.
    int max_gap = 2;         ///< Shorter gaps along a line are closed.
    int dilate = 1;          ///< How far a line may waver to either side.
    int clean_x = 1;         ///< The columns erased to the left and right of a line.
    int clean_y = 1;         ///< The rows erased above and below.
};

// These edit only `zone`. They return 0, or -1 with the page unchanged.
int remove_lines_h(logger_holder* log, Bitmap page, Rect zone, const LineSettings& settings);
int remove_lines_v(logger_holder* log, Bitmap page, Rect zone, const LineSettings& settings);

struct ThinLineSettings {
    int max_thickness;     ///< Whatever is at least this thick stays.
    int min_length;        ///< The shortest run that is a line.
    int max_gap;           ///< Shorter gaps along a line are closed.
    int solid_min_length;  ///< The shortest run that is part of a solid area.
    int solid_max_gap;     ///< Such runs form one area across shorter gaps.
    int dilate;            ///< How far to either side of a line thin pixels are erased.
};

/// Erases thin lines that are no part of a solid area. A failure throws, and leaves the page as it was.
void remove_thin_lines(Axis along, Bitmap page, const ThinLineSettings& settings);

/// The black pixels of `zone`, but at most `limit`; -1 when the zone reaches beyond the rows.
int count_zone_black_pixels(int limit, ConstBitmap page, Rect zone);

}  // namespace talmir

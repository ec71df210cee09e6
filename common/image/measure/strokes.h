// Long, nearly straight strokes.
//
// A tracer follows a stroke through a grey image. It goes straight on over anything but white (255). At white
// it steps one pixel sideways onto black (0), up or left by preference, or else stops.
#pragma once

#include <vector>

#include "common/image/image.h"

namespace common {

struct PixelPosition {
    int x = 0, y = 0;

    bool operator==(const PixelPosition&) const = default;
};

struct StrokeTrace {
    std::vector<PixelPosition> points;  ///< From the start on.
    int side_steps = 0;
    int straight = 0;  ///< The points before the first side step.
};

// A tracer returns the number of points and moves `position` to the last. It returns 0 when there are fewer
// than `min_length`, or when the ends lie 10 degrees or more off its axis; a horizontal trace is first
// shortened until they do not. A limit is the last column or row that may be visited.
int trace_stroke_right(const Image& grey, int min_length, PixelPosition& position, StrokeTrace& trace);
int trace_stroke_left(const Image& grey, int min_length, PixelPosition& position, StrokeTrace& trace,
                      int left_limit);
int trace_stroke_down(const Image& grey, int min_length, PixelPosition& position, StrokeTrace& trace);
int trace_stroke_up(const Image& grey, int min_length, PixelPosition& position, StrokeTrace& trace,
                    int top_limit);

// These replace `map`, a `BasicImage`, by a white image that shows the strokes of a bitonal or grey `source`:
// the darker the longer, from `min_length` on, and black from `max_length` on.
void horizontal_stroke_map(const Image& source, Image& map, int min_length, int max_length);
void vertical_stroke_map(const Image& source, Image& map, int min_length, int max_length);

}  // namespace common

/*
 * Splits the components of a window by asking a callback about each box: short ones are painted
 * over in the page, long ones go into a list. The two ready-made callbacks compare one side of the
 * box with a limit. New segments enter at the head, so readers that want the oldest first walk
 * back from the tail.
 */
#include "engine/cleanup/lines/line_segments.h"

#include "engine/core/components/component_runs.h"

namespace talmir {

int32_t is_short_horizontally(void* context, int32_t x0, int32_t x1, int32_t, int32_t, uint32_t)
{
    // A width equal to the limit is still short: with 50, a box from 10 to 60 is short and one
    // from 10 to 61 is long. A box only grows, so a long answer stays long.
    return x1 - x0 <= *static_cast<const int32_t*>(context);
}

int32_t is_short_vertically(void* context, int32_t, int32_t, int32_t y0, int32_t y1, uint32_t)
{
    return y1 - y0 <= *static_cast<const int32_t*>(context);
}

int detect_line_segments(logger_holder* log, Bitmap page, Rect window, uint32_t colour,
                         segment_length_callback is_short, void* context, SegmentList& segments)
{
    const Colour eraser = colour == 1 ? Colour::black : Colour::white;
    const auto ask = [&](const Component& c) {
        return is_short(context, c.box.x0, c.box.x1, c.box.y0, c.box.y1, c.pixels);
    };
    const auto finish_line_segments = [&](const Component& component, ComponentRuns runs) {
        const int32_t answer = ask(component);
        // Painting happens as components close, so a later failure leaves earlier ones already
        // erased.
        if (answer == 1) paint_runs(page, runs, eraser);
        if (answer != 0) return;
        // A full list is reported like one that cannot grow.
        if (segments.count() >= max_line_segments) throw std::bad_alloc();
        segments.add(Box16::of(component.box), at_head);
    };
    // Runs serve only to paint short components, so they are of no use once the answer is 0.
    return for_each_component(log, page, window, colour_from_code(colour), finish_line_segments,
                              [&](const Component& component) { return ask(component) != 0; });
}

int line_segment_midpoints(const SegmentList& segments, std::span<uint16_t> midpoints)
{
    if (midpoints.empty()) return status_failed;
    int count = 0;
    for (int32_t node = segments.tail(); node != no_item && count < std::ssize(midpoints);
         node = segments.prev(node)) {
        // Rounds down: a box from 10 to 15 gives 12.
        midpoints[count++] = static_cast<uint16_t>((segments[node].x0 + segments[node].x1) / 2);
    }
    return count;
}

int copy_line_segments(logger_holder* log, SegmentList& to, const SegmentList& from)
{
    return reporting_out_of_memory(log, code_no_list_item, [&] {
        for (const line_segment& segment : from) to.add(segment);
    });
}

}  // namespace talmir

// From each black pixel a stroke is traced forwards, then back from its end, and so on for as long as each
// trace needs fewer side steps than the one before. The last such trace is painted, and so is the straight
// beginning of every trace that is long enough by itself.
#include "common/image/measure/strokes.h"

#include <cmath>
#include <span>

#include "common/image/conversions.h"

namespace common {
namespace {

using talmir::Axis;

constexpr double degrees_per_radian = 57.295779;
// Measured from the direction across the stroke. The length along the axis must therefore be more
// than about 5.67 times the drift.
constexpr double least_angle_to_normal = 80;
/// A stroke has fewer side steps than its points divided by this.
constexpr int points_per_side_step = 3;

/// A grey image in the coordinates of a stroke: along it and across it.
struct Tracer {
    /// `refusal` is thrown for an image that is not grey.
    Tracer(const Image& image, Axis axis, int min_length, const char* refusal)
        : pixels(image.grey()), horizontal(axis == Axis::horizontal), min_length(min_length)
    {
        throw_unless(image.type() == ImageType::grey, refusal);
    }

    int length() const { return horizontal ? pixels.width : pixels.height; }
    int breadth() const { return horizontal ? pixels.height : pixels.width; }
    int along(PixelPosition p) const { return horizontal ? p.x : p.y; }
    int across(PixelPosition p) const { return horizontal ? p.y : p.x; }
    PixelPosition point(int i, int line) const
    {
        // The inverse of `along` and `across`: through these three, the tracing code is the same
        // for both axes.
        return horizontal ? PixelPosition{i, line} : PixelPosition{line, i};
    }
    uint8_t value(PixelPosition p) const { return pixels.row(p.y)[p.x]; }
    // `line` may lie outside the image, which lets a trace look beside itself at the edge. `i` is
    // not tested and must be in range.
    bool black(int i, int line) const { return line >= 0 && line < breadth() && value(point(i, line)) == 0; }

    int forwards(PixelPosition& position, StrokeTrace& trace) const
    {
        follow(position, 1, length() - 1, trace);
        return judge(position, trace);
    }

    int backwards(PixelPosition& position, StrokeTrace& trace, int limit) const
    {
        // A negative limit is raised to 0, so that the trace cannot leave the image.
        follow(position, -1, std::max(limit, 0), trace);
        return judge(position, trace);
    }

    // Rebuilds `trace` from scratch. The start is taken without looking at its value. After that
    // each step along the axis adds exactly one point, so the number of points is also the length
    // along the axis, whatever the side steps.
    void follow(PixelPosition start, int direction, int last, StrokeTrace& trace) const
    {
        trace.points.assign(1, start);
        trace.side_steps = 0;
        trace.straight = 1;
        int line = across(start);
        // The product with `direction` lets one test serve both ways. Going back to `last` = 3, i
        // = 5 gives 2 and goes on, while i = 2 gives -1 and ends.
        for (int i = along(start) + direction; (last - i) * direction >= 0; i += direction) {
            if (value(point(i, line)) == 255) {
                // Any value but 255 carries the stroke straight on, but only a 0 can take it
                // sideways. The neighbour is read at the same i, so a side step moves diagonally
                // from the previous point. When neither side is black, the points gathered so far
                // stay in the trace.
                const int side = black(i, line - 1) ? -1 : black(i, line + 1) ? 1 : 0;
                if (side == 0) return;
                line += side;
                ++trace.side_steps;
            }
            // Counts on only until the first side step, after which it stays fixed.
            trace.straight += trace.side_steps == 0;
            trace.points.push_back(point(i, line));
        }
    }

    bool nearly_on_axis(PixelPosition from, PixelPosition to) const
    {
        const double run = along(to) - along(from), drift = across(to) - across(from);
        // No drift is accepted first, which also avoids the division by 0. A run of 12 with a
        // drift of 2 gives about 80.5 degrees and passes; a run of 10 gives about 78.7 and fails.
        return drift == 0 || std::abs(std::atan(run / drift) * degrees_per_radian) > least_angle_to_normal;
    }

    // Moves `position` only on success, so it is still the start of the trace while the loop
    // compares. Shortening never cuts into the first `straight` points: they have no drift, so the
    // loop stops there at the latest if they are long enough, and otherwise ends before it reaches
    // them. `side_steps` keeps counting the steps of points that were dropped.
    int judge(PixelPosition& position, StrokeTrace& trace) const
    {
        for (auto& points = trace.points; std::ssize(points) >= min_length; points.pop_back()) {
            if (nearly_on_axis(position, points.back())) {
                position = points.back();
                return static_cast<int>(points.size());
            }
            // A vertical trace gets a single try at its full length.
            if (!horizontal) break;
        }
        return 0;
    }

    talmir::ConstGrey pixels;
    bool horizontal;
    int min_length;
};

/// The grey of each length from `min_length` on, as far as a stroke can reach. The last stands for the rest.
std::vector<uint8_t> stroke_levels(int min_length, int max_length, int longest)
{
    // Computed in 64 bits, so that the widest range of lengths cannot overflow. The count is 0
    // when `max_length` is one below `min_length`, and the table is then the single level 0.
    const int64_t count = int64_t{max_length} - min_length + 1;
    std::vector<uint8_t> levels;
    double level = 255;
    // Lengths 10 to 13 give the levels 191, 127, 63 and 0. The second condition bounds the table
    // when `max_length` is far beyond what the image can hold. With more than 256 lengths the
    // level would sink below 0, hence the maximum.
    for (int64_t k = 1; k < count && k <= longest + 1; ++k) {
        level -= 256.0 / count;
        levels.push_back(static_cast<uint8_t>(std::max(level, 0.0)));
    }
    levels.push_back(0);
    return levels;
}

// Paints the strokes of one map. It keeps a reference to the tracer, which must outlive it, and
// reuses one trace buffer from stroke to stroke.
class StrokeMapper {
public:
    StrokeMapper(const Tracer& tracer, int max_length, talmir::Grey map)
        : tracer_(tracer), levels_(stroke_levels(tracer.min_length, max_length, tracer.length())), map_(map)
    {}

    void paint_stroke_from(const PixelPosition start)
    {
        std::vector<PixelPosition> best;
        PixelPosition position = start;
        int fewest_side_steps = map_.width;
        for (bool forwards = true;; forwards = !forwards) {
            // An accepted trace moves `position` to its end, where the next one begins in the
            // other direction. Traces going back stop at the coordinate of `start`, so they never
            // reach behind the pixel that began the stroke.
            const int count = forwards ? tracer_.forwards(position, trace_)
                                       : tracer_.backwards(position, trace_, tracer_.along(start));
            paint(std::span(trace_.points).first(trace_.straight));
            // A refused trace has a count of 0 and so ends the loop. A trace of 30 points needs
            // fewer than 10 side steps, and also fewer than the trace before it. That number falls
            // with each round, so the loop must end.
            if (trace_.side_steps >= std::min(fewest_side_steps, count / points_per_side_step)) break;
            fewest_side_steps = trace_.side_steps;
            // The swap keeps this trace and leaves the older points in the buffer, where the next
            // trace overwrites them. The straight beginning has to be painted before this.
            best.swap(trace_.points);
        }
        paint(best);
    }

private:
    void paint(std::span<const PixelPosition> points)
    {
        const ptrdiff_t surplus = std::ssize(points) - tracer_.min_length;
        if (surplus < 0) return;
        // Index 0 is the level for exactly `min_length` points, and lengths past the table share
        // its last entry. The table always holds at least one level, so the index is valid.
        const uint8_t level = levels_[std::min(surplus, std::ssize(levels_) - 1)];
        // Where strokes overlap the darker level stays, so the order of painting does not matter.
        for (const PixelPosition p : points) map_.row(p.y)[p.x] = std::min(map_.row(p.y)[p.x], level);
    }

    const Tracer& tracer_;
    std::vector<uint8_t> levels_;
    talmir::Grey map_;
    StrokeTrace trace_;
};

/// What a stroke map refuses, in the words of one of the two operations.
struct MapRefusals {
    const char* type;
    const char* min_length;
    const char* max_length;
};

constexpr MapRefusals horizontal_refusals = {
    "horizontal_stroke_map: the source must be bitonal or grey",
    "horizontal_stroke_map: min_length must not be negative",
    "horizontal_stroke_map: max_length must be at least min_length - 1"};
constexpr MapRefusals vertical_refusals = {"vertical_stroke_map: the source must be bitonal or grey",
                                           "vertical_stroke_map: min_length must not be negative",
                                           "vertical_stroke_map: max_length must be at least min_length - 1"};

BasicImage stroke_map(const Image& source, Axis axis, int min_length, int max_length)
{
    const MapRefusals& refusals = axis == Axis::horizontal ? horizontal_refusals : vertical_refusals;
    const bool bitonal = source.type() == ImageType::bitonal;
    throw_unless(bitonal || source.type() == ImageType::grey, refusals.type);
    throw_unless(min_length >= 0, refusals.min_length);
    // Keeps the count of levels from being negative.
    throw_unless(max_length >= min_length - 1, refusals.max_length);
    BasicImage expanded;
    if (bitonal) grey_from_bitonal(expanded, source);
    const Tracer tracer(bitonal ? expanded : source, axis, min_length, refusals.type);

    BasicImage map = BasicImage::uninitialised(format_of(source).as(ImageType::grey));
    // Painting only ever darkens, so the map must be white before the first stroke.
    map.fill_white();
    StrokeMapper mapper(tracer, max_length, map.grey());
    // With a length of 100 and a `min_length` of 20, starts run from 0 to 79. Every black pixel in
    // that range starts a trace, even one on a stroke that is already painted. The starts are read
    // from the source and not from the map, so painting does not affect later traces.
    for_each_position({0, tracer.length() - min_length, 0, tracer.breadth()}, [&](int i, int line) {
        if (tracer.black(i, line)) mapper.paint_stroke_from(tracer.point(i, line));
    });
    return map;
}

}  // namespace

int trace_stroke_right(const Image& grey, int min_length, PixelPosition& position, StrokeTrace& trace)
{
    return Tracer(grey, Axis::horizontal, min_length, "trace_stroke_right: the image must be grey")
        .forwards(position, trace);
}

int trace_stroke_left(const Image& grey, int min_length, PixelPosition& position, StrokeTrace& trace,
                      int left_limit)
{
    return Tracer(grey, Axis::horizontal, min_length, "trace_stroke_left: the image must be grey")
        .backwards(position, trace, left_limit);
}

int trace_stroke_down(const Image& grey, int min_length, PixelPosition& position, StrokeTrace& trace)
{
    return Tracer(grey, Axis::vertical, min_length, "trace_stroke_down: the image must be grey")
        .forwards(position, trace);
}

int trace_stroke_up(const Image& grey, int min_length, PixelPosition& position, StrokeTrace& trace,
                    int top_limit)
{
    return Tracer(grey, Axis::vertical, min_length, "trace_stroke_up: the image must be grey")
        .backwards(position, trace, top_limit);
}

void horizontal_stroke_map(const Image& source, Image& map, int min_length, int max_length)
{
    // The new map is complete before `map` is touched, so a refusal leaves `map` as it was.
    replace_contents(map, stroke_map(source, Axis::horizontal, min_length, max_length));
}

void vertical_stroke_map(const Image& source, Image& map, int min_length, int max_length)
{
    replace_contents(map, stroke_map(source, Axis::vertical, min_length, max_length));
}

}  // namespace common

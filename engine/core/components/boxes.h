// The records in which extracted components are handed on.
#pragma once

#include "engine/core/components/labeller.h"

namespace talmir {

/// One run of a component.
struct run : PixelRun {
    int32_t next = no_item;  ///< The next run of the same box.
};

/// A bounding box in 16 bits, with exclusive ends.
struct Box16 {
    int16_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;

    static Box16 of(const Rect& r)
    {
        return {static_cast<int16_t>(r.x0), static_cast<int16_t>(r.x1), static_cast<int16_t>(r.y0),
                static_cast<int16_t>(r.y1)};
    }

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    Rect rect() const { return {x0, x1, y0, y1}; }
    void set_rect(const Rect& r) { *this = of(r); }
};

/// The statistics of a component, or their sums over several.
struct ShapeCounts {
    int32_t nb_runs = 0;
    /// One for each run that opened a part, and one for each fork on the way down.
    int32_t nb_branches = 0;
    int32_t nb_pixels = 0;
    /// A measure of the outline's length: 4 for one pixel, 8 for one above another.
    uint32_t boundary = 0;

    void add_counts(const ShapeCounts& other)
    {
        nb_runs += other.nb_runs;
        nb_branches += other.nb_branches;
        nb_pixels += other.nb_pixels;
        boundary += other.boundary;
    }
};

struct stt_box : Box16, ShapeCounts {
    /// A reference offset that later stages keep here. Extraction sets `ref_y` to `y1`.
    int16_t ref_y = 0, ref_x = 0;
    uint16_t flag = 0;  ///< A box whose low byte is not 0 is marked.
    uint8_t colour = 0;
    int32_t first_run = no_item;
    int32_t run_count = 0;
    int32_t group_index = no_item;  ///< The group or symbol that later stages put the box in.
    int32_t next_box = no_item;     ///< The next member of that group.

    bool marked() const { return (flag & 0xFF) != 0; }
};

using BoxList = QimListT<stt_box>;
using RunList = QimListT<run>;

inline auto runs_of(const stt_box& box, const RunList& runs)
{
    return chain<&run::next>(runs, box.first_run);
}

}  // namespace talmir

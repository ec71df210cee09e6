// Along rows, a pass scans each row into runs and repaints what changes. Along columns it works on many
// columns at once, as a composition of sliding ORs and ANDs (see `ColumnStrip`).
#include "engine/core/morphology/run_passes.h"

#include "engine/core/morphology/column_strip.h"
#include "engine/core/raster/row_runs.h"

namespace talmir {
namespace {

/// A pass in its window, with `n` cut down to where a larger one would make no difference.
struct Pass {
    Pass(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
        : log(log),
          page(page),
          window(window),
          n(std::min<int64_t>(n, int64_t{1} + (axis == Axis::horizontal ? window.width() : window.height())))
    {}

    bool idle() const { return n <= 0 || window.empty(); }

    /// Calls `edit(row, runs)` with the runs of `colour` of each row.
    template <class Edit>
    int on_rows(Colour colour, Edit edit) const
    {
        return reporting_out_of_memory(log, code_no_work_vector, [&] {
            RunScanner scanner(window.width());
            for (int y = window.y0; y < window.y1; ++y) {
                edit(page.row(y), scanner.scan(page.row(y), window.x0, window.x1, colour));
            }
        });
    }

    /// Gives the other colour to each run of `colour` that `selected` picks.
    template <class Select>
    int flip_runs(Colour colour, Select selected) const
    {
        return on_rows(colour, [&](uint8_t* row, RowRuns runs) {
            for (const Span run : runs) {
                if (selected(run)) paint_span(row, run.x0, run.x1, opposite(colour));
            }
        });
    }

    /// Grows each black run that `selected` picks by `n`, painting no pixel twice.
    template <class Select>
    int grow_runs(Select selected) const
    {
        return on_rows(Colour::black, [&](uint8_t* row, RowRuns runs) {
            int painted = window.x0;
            for (const Span run : runs) {
                if (!selected(run)) continue;
                const int start = std::max(run.x0 - n, painted);
                painted = run.x1 + std::min(n, window.x1 - run.x1);
                paint_span(row, start, painted, Colour::black);
            }
        });
    }

    /// Calls `work(strip)` on each strip of the window, and merges the result into the page.
    template <class Work>
    int on_columns(int lead, ColumnStrip::Merge merge, Work work) const
    {
        return reporting_out_of_memory(log, code_no_work_vector, [&] {
            ColumnStrip strip(page, window, lead);
            while (strip.load_next()) {
                work(strip);
                strip.store(merge);
            }
        });
    }

    /// Merges the vertical runs of at least `length` into the page.
    int open_columns(int length, ColumnStrip::Merge merge) const
    {
        return on_columns(length - 1, merge, [&](ColumnStrip& strip) {
            strip.slide_and(length);
            strip.slide_or(length);
        });
    }

    logger_holder* log;
    Bitmap page;
    Rect window;
    int n;
};

using Merge = ColumnStrip::Merge;

}  // namespace

int fill_gaps(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
{
    const Pass pass(log, axis, n, page, window);
    if (pass.idle() || pass.n == 1) return 0;
    if (axis == Axis::horizontal) {
        return pass.flip_runs(Colour::white, [&](Span gap) {
            return gap.length() < pass.n && gap.x0 > window.x0 && gap.x1 < window.x1;
        });
    }
    return pass.on_columns(pass.n - 1, Merge::replace, [&](ColumnStrip& strip) {
        strip.slide_or(pass.n);
        strip.slide_and(pass.n);
    });
}

int dilate_runs(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
{
    const Pass pass(log, axis, n, page, window);
    if (pass.idle()) return 0;
    if (axis == Axis::horizontal) return pass.grow_runs([](Span) { return true; });
    return pass.on_columns(pass.n, Merge::replace,
                           [&](ColumnStrip& strip) { strip.slide_or(2 * int64_t{pass.n} + 1); });
}

int erode_runs(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
{
    const Pass pass(log, axis, n, page, window);
    if (pass.idle()) return 0;
    if (axis == Axis::horizontal) {
        return pass.on_rows(Colour::black, [&](uint8_t* row, RowRuns runs) {
            for (const Span run : runs) {
                const int cut = std::min(pass.n, run.length());
                paint_span(row, run.x0, run.x0 + cut, Colour::white);
                paint_span(row, run.x1 - cut, run.x1, Colour::white);
            }
        });
    }
    return pass.on_columns(pass.n, Merge::replace,
                           [&](ColumnStrip& strip) { strip.slide_and(2 * int64_t{pass.n} + 1); });
}

int remove_short_runs(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
{
    const Pass pass(log, axis, n, page, window);
    if (pass.idle() || pass.n == 1) return 0;
    if (axis == Axis::vertical) return pass.open_columns(pass.n, Merge::replace);
    return pass.flip_runs(Colour::black, [&](Span run) { return run.length() < pass.n; });
}

int remove_long_runs(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
{
    const Pass pass(log, axis, n, page, window);
    if (n == 0 || window.empty()) return 0;
    if (axis == Axis::vertical) return pass.open_columns(std::max(pass.n, 0) + 1, Merge::clear);
    return pass.flip_runs(Colour::black, [&](Span run) { return run.length() > pass.n; });
}

int dilate_single_pixels(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
{
    const Pass pass(log, axis, n, page, window);
    if (pass.idle()) return 0;
    if (axis == Axis::horizontal) return pass.grow_runs([](Span run) { return run.length() == 1; });
    return pass.on_columns(0, Merge::add, [&](ColumnStrip& strip) {
        strip.keep_single_pixels();
        strip.slide_or(pass.n + 1);
    });
}

}  // namespace talmir

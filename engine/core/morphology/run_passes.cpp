// Every pass is one or two sliding ORs and ANDs over many lines at once, in a `RowBand` along rows and in a
// `ColumnStrip` along columns.
#include "engine/core/morphology/run_passes.h"

#include "engine/core/morphology/column_strip.h"
#include "engine/core/morphology/row_band.h"

namespace talmir {
namespace {

/// A pass in its window, with `n` cut down to where a larger one would make no difference.
struct Pass {
    Pass(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
        : log(log),
          axis(axis),
          page(page),
          window(window),
          n(std::min<int64_t>(n, int64_t{1} + (axis == Axis::horizontal ? window.width() : window.height())))
    {}

    bool idle() const { return n <= 0 || window.empty(); }
    /// The length of a pixel with `n` more on both sides.
    int64_t diameter() const { return 2 * int64_t{n} + 1; }

    /// Calls `work(lines)` on each band or strip of the window, and merges the result into the page.
    template <class Work>
    int run(int lead, Merge merge, Work work) const
    {
        const auto work_through = [&](auto lines) {
            while (lines.load_next()) {
                work(lines);
                lines.store(merge);
            }
        };
        return reporting_out_of_memory(log, code_no_work_vector, [&] {
            axis == Axis::horizontal ? work_through(RowBand(page, window, lead))
                                     : work_through(ColumnStrip(page, window, lead));
        });
    }

    /// Merges the runs that are longer than `length` into the page.
    int open(int length, Merge merge) const
    {
        return run(length, merge, [&](auto& lines) {
            lines.slide_and(int64_t{length} + 1);
            lines.slide_or(int64_t{length} + 1);
        });
    }

    logger_holder* log;
    Axis axis;
    Bitmap page;
    Rect window;
    int n;
};

}  // namespace

int fill_gaps(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
{
    const Pass pass(log, axis, n, page, window);
    if (pass.idle() || pass.n == 1) return 0;
    return pass.run(pass.n - 1, Merge::replace, [&](auto& lines) {
        lines.slide_or(pass.n);
        lines.slide_and(pass.n);
    });
}

int dilate_runs(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
{
    const Pass pass(log, axis, n, page, window);
    if (pass.idle()) return 0;
    return pass.run(pass.n, Merge::replace, [&](auto& lines) { lines.slide_or(pass.diameter()); });
}

int erode_runs(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
{
    const Pass pass(log, axis, n, page, window);
    if (pass.idle()) return 0;
    return pass.run(pass.n, Merge::replace, [&](auto& lines) { lines.slide_and(pass.diameter()); });
}

int remove_short_runs(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
{
    const Pass pass(log, axis, n, page, window);
    if (pass.idle() || pass.n == 1) return 0;
    return pass.open(pass.n - 1, Merge::replace);
}

int remove_long_runs(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
{
    const Pass pass(log, axis, n, page, window);
    if (n == 0 || window.empty()) return 0;
    return pass.open(std::max(pass.n, 0), Merge::clear);
}

int dilate_single_pixels(logger_holder* log, Axis axis, int n, Bitmap page, Rect window)
{
    const Pass pass(log, axis, n, page, window);
    if (pass.idle()) return 0;
    const int reach_onwards = axis == Axis::horizontal ? pass.n : 0;
    return pass.run(reach_onwards, Merge::add, [&](auto& lines) {
        lines.keep_single_pixels();
        lines.slide_or(int64_t{pass.n} + 1 + reach_onwards);
    });
}

}  // namespace talmir

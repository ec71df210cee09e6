/*
 * Finds underlines for measuring, or erases them from a page. Both ways use run passes to isolate
 * long thin shapes, then let the component search drop the short pieces and list the rest. The
 * search leaves its filtered picture in the caller's second bitmap and returns the length covered.
 * Removal works on copies, mends the strokes that the erased lines had cut, and writes to the page
 * only as its last step.
 */
#include "engine/cleanup/lines/underlines.h"

#include "engine/cleanup/work_page.h"

namespace talmir {
namespace {

/// The report codes of a step that fails along rows, and along columns.
struct FailureCodes {
    uint32_t horizontal, vertical;
};

// The code follows the axis of the failing step, not of the search: a horizontal search dilates
// vertically, so its dilation reports 608.
constexpr FailureCodes dilation_failed{601, 608};
constexpr FailureCodes removal_failed{597, 598};

/// How far to the side of an underline's gap a stroke may go on.
constexpr int stroke_slant = 8;

int list_long_components(logger_holder* log, Axis along, int32_t limit, uint32_t colour, Bitmap page,
                         Rect window, SegmentList& segments)
{
    const auto is_short = along == Axis::horizontal ? is_short_horizontally : is_short_vertically;
    // The callback reads the limit through this address, which is valid because the parameter
    // lives until the search returns.
    return detect_line_segments(log, page, window, colour, is_short, &limit, segments);
}

/// Leaves in `dst` the pixels of `src` that lie in long runs along the search and in none across it.
void filter_strokes(logger_holder* log, const UnderlineSearch& search, ConstBitmap src, Bitmap dst)
{
    const auto apply = [log](WorkPage::RunPass pass, Axis axis, int n, Bitmap page, FailureCodes codes) {
        if (pass(log, axis, n, page, page.bounds()) == 0) return;
        throw Failure{report_failure(log, axis == Axis::horizontal ? codes.horizontal : codes.vertical)};
    };
    copy_rows(src, dst);
    // Lets a wavering line pass the next step. With a dilation of 1 and a `cross_length` of 40, 25
    // pixels in one row and 25 more in the next join into a run of 50 instead of being dropped.
    apply(dilate_runs, across(search.along), search.dilation, dst, dilation_failed);
    apply(remove_short_runs, search.along, search.cross_length, dst, removal_failed);
    // Takes back the pixels that the dilation added.
    bitmap_and(dst, src);

    WorkPage crossing(log, dst);
    apply(remove_short_runs, across(search.along), search.line_length, crossing, removal_failed);
    bitmap_andnot_strided(dst, crossing);
}

int covered_length(logger_holder* log, const SegmentList& segments, Axis along, Rect window)
{
    const auto extent = [along](Rect r) {
        return along == Axis::vertical ? Span{r.y0, r.y1} : Span{r.x0, r.x1};
    };
    // Bits are indexed by page coordinate, so the buffer reaches from 0 to the window's end, even
    // if the window starts later.
    const int end = extent(window).x1;
    std::vector<uint8_t> covered;
    require_ok(reporting_out_of_memory(log, code_no_work_vector, [&] { covered.resize(bytes_for(end)); }));
    for (const line_segment& segment : segments) {
        const Span span = extent(segment.rect());
        paint_span(covered.data(), span.x0, span.x1, Colour::black);
    }
    // Overlaps count once: segments from 10 to 50 and from 40 to 90 cover 80, not 90.
    return count_span(covered.data(), 0, end);
}

WorkPage without_underlines(logger_holder* log, Axis along, ConstBitmap page,
                            const UnderlineSettings& settings, SegmentList& segments)
{
    WorkPage lines(log, page);
    lines.apply(dilate_runs, across(along), settings.waver);
    lines.apply(remove_short_runs, along, settings.min_length);
    lines.apply(dilate_runs, across(along), settings.margin);
    // Reaches ragged ends whose own runs were too short: a `min_length` of 20 extends the mask by
    // 10 pixels each way.
    lines.apply(dilate_runs, along, settings.min_length / 2);
    bitmap_and_strided(lines, page);
    // Short components vanish from the mask and therefore stay on the page. The mask holds page
    // pixels only, so a line broken by a white gap is judged piece by piece.
    require_ok(list_long_components(log, along, settings.limit, 0, lines, page.bounds(), segments));

    WorkPage rest(log, page);
    bitmap_andnot(rest, lines);
    return rest;
}

void remove_underlines(logger_holder* log, Axis along, Bitmap page, const UnderlineSettings& settings,
                       SegmentList& segments)
{
    if (page.empty()) return;
    WorkPage kept = without_underlines(log, along, page, settings, segments);

    WorkPage strokes(log, kept);
    // Lets slanted strokes meet across the gap. One ending at column 30 and going on at column 36
    // widens to 22 to 38 and 28 to 44, and the shared columns can be filled.
    strokes.apply(dilate_runs, along, stroke_slant);
    strokes.apply(fill_gaps, across(along), settings.gap);
    bitmap_and_strided(strokes, page);
    // A `gap` of 10 drops runs shorter than 9; 0 and 1 both give 0, which drops nothing.
    strokes.apply(remove_short_runs, across(along), std::max(settings.gap, 1) - 1);

    bitmap_or(kept, strokes);
    kept.dilate(1, 1);
    // After growing by one pixel, only what the original page had there survives, which restores
    // the rims of kept shapes.
    bitmap_and_strided(kept, page);
    // All steps that can fail are done, so a failure leaves the page unchanged. Copying by width
    // leaves the row padding alone.
    for (int y = 0; y < page.height; ++y) copy_span(page.row(y), 0, kept.row(y), 0, page.width);
}

}  // namespace

int extract_underline_core(logger_holder* log, const UnderlineSearch& search, ConstBitmap src, Bitmap dst)
{
    if (src.empty()) return 0;
    return guarded([&] {
        filter_strokes(log, search, src, dst);
        // Short components outside these columns stay in `dst`, since only the window is searched.
        const Rect window{search.columns.x0, search.columns.x1, 0, dst.height};
        SegmentList segments;
        if (list_long_components(log, search.along, search.limit, search.colour, dst, window, segments) < 0) {
            return report_failure(log, code_components_failed);
        }
        return covered_length(log, segments, search.along, window);
    });
}

int remove_underlines_h(logger_holder* log, Bitmap page, const UnderlineSettings& settings,
                        SegmentList& segments)
{
    return guarded([&] { remove_underlines(log, Axis::horizontal, page, settings, segments); });
}

int remove_underlines_v(logger_holder* log, Bitmap page, const UnderlineSettings& settings,
                        SegmentList& segments)
{
    return guarded([&] { remove_underlines(log, Axis::vertical, page, settings, segments); });
}

}  // namespace talmir

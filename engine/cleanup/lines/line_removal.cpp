// A line is what remains of the page when small gaps are closed and short runs are dropped. A stroke that
// crosses it shows as a long run in the other direction, or as a short gap once the line is gone.
#include "engine/cleanup/lines/line_removal.h"

#include "engine/cleanup/work_page.h"

namespace talmir {
namespace {

void remove_lines(logger_holder* log, Axis along, Bitmap page, Rect zone, const LineSettings& settings)
{
    if (zone.empty()) return;
    const Bitmap rows = page.rows(zone.y0, zone.y1);
    const Rect window{zone.x0, zone.x1, 0, rows.height};

    WorkPage lines(log, rows, window);
    lines.apply(fill_gaps, along, settings.max_gap);
    lines.apply(dilate_runs, across(along), settings.dilate);
    lines.apply(remove_short_runs, along, settings.min_length);
    // The margin of a horizontal line goes around its own pixels; that of a vertical one around its band.
    if (along == Axis::horizontal) bitmap_and_strided(lines, rows);
    lines.dilate(settings.clean_x, settings.clean_y);

    WorkPage strokes(log, rows, window);
    strokes.apply(remove_short_runs, across(along), settings.max_thickness);

    // Beside the window both copies still equal the page, so there these two cancel out; the padding of the
    // rows is never touched.
    bitmap_andnot_strided(rows, lines);
    bitmap_or_strided(rows, strokes);
}

WorkPage lines_outside_solid_areas(Axis along, ConstBitmap page, const ThinLineSettings& settings)
{
    WorkPage work(nullptr, page);
    work.apply(remove_short_runs, along, settings.solid_min_length);
    work.apply(fill_gaps, across(along), settings.solid_max_gap);
    work.apply(remove_short_runs, across(along), settings.max_thickness);
    bitmap_xor_strided(work, page);

    work.apply(fill_gaps, along, settings.max_gap);
    work.apply(remove_short_runs, along, settings.min_length);
    work.apply(dilate_runs, across(along), settings.dilate);
    return work;
}

}  // namespace

int remove_lines_h(logger_holder* log, Bitmap page, Rect zone, const LineSettings& settings)
{
    return guarded([&] { remove_lines(log, Axis::horizontal, page, zone, settings); });
}

int remove_lines_v(logger_holder* log, Bitmap page, Rect zone, const LineSettings& settings)
{
    return guarded([&] { remove_lines(log, Axis::vertical, page, zone, settings); });
}

void remove_thin_lines(Axis along, Bitmap page, const ThinLineSettings& settings)
{
    if (page.empty()) return;
    WorkPage lines = lines_outside_solid_areas(along, page, settings);
    WorkPage thick(nullptr, page);
    thick.apply(remove_short_runs, across(along), settings.max_thickness);
    bitmap_andnot(lines, thick);

    WorkPage kept(nullptr, page);
    bitmap_andnot(kept, lines);
    kept.apply(fill_gaps, across(along), settings.max_thickness);
    bitmap_and_strided(page, kept);
}

int count_zone_black_pixels(int limit, ConstBitmap page, Rect zone)
{
    if (page.stride < bytes_for(zone.x1)) return status_failed;
    int64_t count = 0;
    for (int y = zone.y0; y < zone.y1; ++y) {
        count += count_span(page.row(y), zone.x0, zone.x1);
        if (count >= limit) return limit;
    }
    return static_cast<int>(count);
}

}  // namespace talmir

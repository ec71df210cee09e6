/*
 * Gives outside callers plain functions for erasing ruled lines and for measuring underlines. One
 * group works through a handle, which is made for a page, takes a zone and settings for each
 * direction, runs either pass on the page in place and is deleted at the end. The other functions
 * take everything in one call and keep nothing. The handle holds a view of the caller's pixels,
 * not a copy, so that buffer must outlive it.
 */
#include "engine/cleanup/lines/line_removal.h"
#include "engine/cleanup/lines/underlines.h"
#include "engine/core/boundary.h"
#include "talmir.h"

using namespace talmir;

struct lrm_handle {
    Bitmap page;
    // Starts as the whole page. The passes test it only for being empty, so `lrm_set_zone` has to
    // keep it within the page.
    Rect zone;
    LineSettings horizontal, vertical;
};

namespace {

// A null handle travels on as a null settings pointer, because forming a member's address through
// it would be undefined.
int32_t set_horizontal(lrm_handle* handle, int LineSettings::*setting, uint16_t value)
{
    return set_setting(handle ? &handle->horizontal : nullptr, setting, value);
}

int32_t set_vertical(lrm_handle* handle, int LineSettings::*setting, uint16_t value)
{
    return set_setting(handle ? &handle->vertical : nullptr, setting, value);
}

/// The run passes count in signed pixels, and do nothing for a negative count.
int as_signed(uint32_t length)
{
    // A length above the signed range turns negative: 0xFFFFFFFF becomes -1, and its pass then
    // does nothing.
    return static_cast<int>(length);
}

// The lengths fill `ThinLineSettings` by position, so callers must keep the order of its fields; a
// swapped pair would still compile.
template <class... Lengths>
int32_t remove_from_page(Axis along, uint8_t* page, uint32_t height, int32_t width, uint32_t bytes_per_line,
                         Lengths... lengths)
{
    return guarded([&] {
        remove_thin_lines(along, checked_bitmap(page, height, width, bytes_per_line),
                          {as_signed(lengths)...});
    });
}

}  // namespace

lrm_handle* lrm_init_mem(uint8_t* page, uint16_t height, uint16_t width, uint16_t bytes_per_line)
{
    return guarded([&] {
        const Bitmap view = checked_bitmap(page, height, width, bytes_per_line);
        return new lrm_handle{view, view.bounds(), {}, {}};
    });
}

int32_t lrm_set_zone(lrm_handle* handle, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1)
{
    const Rect zone{x0, x1, y0, y1};
    // The handle is tested first, so a null one is not dereferenced for its bounds. The ends are
    // exclusive: 0, 100, 0, 50 is the whole of a page 100 wide and 50 high.
    return set_setting(handle, &lrm_handle::zone, zone,
                       handle && !zone.empty() && handle->page.bounds().contains(zone));
}

// Gaps are closed before lengths are compared. With the defaults, two runs of 70 pixels with one
// white pixel between them count as 141, which reaches the minimum of 128.
int32_t lrm_set_horz_min_length(lrm_handle* handle, uint16_t value)
{
    return set_horizontal(handle, &LineSettings::min_length, value);
}

// With 0 the whole zone counts as crossing strokes and is put back, so the pass changes nothing.
int32_t lrm_set_horz_max_thickness(lrm_handle* handle, uint16_t value)
{
    return set_horizontal(handle, &LineSettings::max_thickness, value);
}

int32_t lrm_set_horz_max_gap(lrm_handle* handle, uint16_t value)
{
    return set_horizontal(handle, &LineSettings::max_gap, value);
}

// With 1, 70 pixels in row 10 that go on for 70 more in row 11 make a run of 140 in the widened
// copy, and so count as one line.
int32_t lrm_set_horz_dilate(lrm_handle* handle, uint16_t value)
{
    return set_horizontal(handle, &LineSettings::dilate, value);
}

int32_t lrm_set_horz_clean_x(lrm_handle* handle, uint16_t value)
{
    return set_horizontal(handle, &LineSettings::clean_x, value);
}

int32_t lrm_set_horz_clean_y(lrm_handle* handle, uint16_t value)
{
    return set_horizontal(handle, &LineSettings::clean_y, value);
}

int32_t lrm_set_vert_min_length(lrm_handle* handle, uint16_t value)
{
    return set_vertical(handle, &LineSettings::min_length, value);
}

int32_t lrm_set_vert_max_thickness(lrm_handle* handle, uint16_t value)
{
    return set_vertical(handle, &LineSettings::max_thickness, value);
}

int32_t lrm_set_vert_max_gap(lrm_handle* handle, uint16_t value)
{
    return set_vertical(handle, &LineSettings::max_gap, value);
}

int32_t lrm_set_vert_dilate(lrm_handle* handle, uint16_t value)
{
    return set_vertical(handle, &LineSettings::dilate, value);
}

// This margin comes on top of the dilation: with both at 1, a line in column 50 is widened to
// columns 49 to 51, and then 48 to 52 are cleared.
int32_t lrm_set_vert_clean_x(lrm_handle* handle, uint16_t value)
{
    return set_vertical(handle, &LineSettings::clean_x, value);
}

int32_t lrm_set_vert_clean_y(lrm_handle* handle, uint16_t value)
{
    return set_vertical(handle, &LineSettings::clean_y, value);
}

// Edits the page itself, so a vertical pass that follows works on what this one left.
int32_t lrm_do_horz(lrm_handle* handle)
{
    return handle ? remove_lines_h(nullptr, handle->page, handle->zone, handle->horizontal) : status_failed;
}

int32_t lrm_do_vert(lrm_handle* handle)
{
    return handle ? remove_lines_v(nullptr, handle->page, handle->zone, handle->vertical) : status_failed;
}

int32_t lrm_exit(lrm_handle* handle)
{
    // Frees the handle alone; the pixels stay with the caller.
    return guarded([&] { delete &checked(handle); });
}

int32_t linerm_h(uint8_t* page, uint32_t height, int32_t width, uint32_t bytes_per_line,
                 uint32_t max_thickness, uint32_t min_length, uint32_t max_gap, uint32_t solid_min_length,
                 uint32_t solid_max_gap, uint32_t dilate)
{
    return remove_from_page(Axis::horizontal, page, height, width, bytes_per_line, max_thickness, min_length,
                            max_gap, solid_min_length, solid_max_gap, dilate);
}

int32_t linerm_v(uint8_t* page, uint32_t height, int32_t width, uint32_t bytes_per_line,
                 uint32_t max_thickness, uint32_t min_length, uint32_t max_gap, uint32_t solid_min_length,
                 uint32_t solid_max_gap, uint32_t dilate)
{
    return remove_from_page(Axis::vertical, page, height, width, bytes_per_line, max_thickness, min_length,
                            max_gap, solid_min_length, solid_max_gap, dilate);
}

int32_t extract_underline(uint32_t colour, uint32_t direction, uint32_t limit, uint32_t cross_length,
                          uint32_t line_length, uint32_t dilation, const uint8_t* src, uint8_t* dst,
                          uint32_t height, uint32_t bytes_per_line, uint32_t x_start, uint32_t x_end)
{
    return guarded([&] {
        const int rows = checked_size(height, max_coordinate);
        // No width is passed in, so a row counts as all its bits: 100 bytes give 800 columns. The
        // product is formed in 64 bits because it can exceed 32.
        const ConstBitmap source = checked_bitmap(src, rows, int64_t{8} * bytes_per_line, bytes_per_line);
        const Bitmap filtered = checked_bitmap(dst, rows, source.width, bytes_per_line);
        // The filter copies the source and later masks the copy with it again, so writing to one
        // must not alter the other.
        require(!buffers_overlap(source, filtered));
        const int end = checked_size(x_end, std::min(source.width, max_coordinate));
        const UnderlineSearch search{.colour = colour,
                                     .along = direction != 0 ? Axis::vertical : Axis::horizontal,
                                     .limit = as_signed(limit),
                                     .cross_length = as_signed(cross_length),
                                     .line_length = as_signed(line_length),
                                     .dilation = as_signed(dilation),
                                     .columns = {checked_size(x_start, end), end}};
        return extract_underline_core(nullptr, search, source, filtered);
    });
}

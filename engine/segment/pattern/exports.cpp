/*
 * Lets a host drive the pattern search through one handle, which holds the settings, views of the
 * host's bitmaps and the last results. The host sets a pattern and any options, starts a run with
 * patm_do and then reads the matches. Each run reads the page and the pattern anew, so both
 * buffers must stay valid until the last run is over.
 */
#include "engine/core/boundary.h"
#include "engine/segment/pattern/matcher.h"
#include "talmir.h"

using namespace talmir;

namespace {

// A run drops the old matches before it starts, so after a failed run this fails too. A run that
// finds nothing leaves an empty list, which passes.
const std::vector<patm_match>& matches_of(const patm_handle* handle)
{
    require(checked(handle).matches.has_value());
    return *handle->matches;
}

}  // namespace

patm_handle* patm_init(const uint32_t* page, uint16_t height, uint16_t width, uint16_t bytes_per_line)
{
    return guarded([&] {
        const ConstBitmap image = checked_words(page, height, width, bytes_per_line);
        return new patm_handle{image, image.bounds()};
    });
}

int32_t patm_exit(patm_handle* handle)
{
    return guarded([&] { delete &checked(handle); });
}

int32_t patm_set_pattern(patm_handle* handle, const uint32_t* pattern, uint16_t height, uint16_t width,
                         uint16_t bytes_per_line)
{
    return guarded(
        [&] { set_pattern(checked(handle), checked_words(pattern, height, width, bytes_per_line)); });
}

int32_t patm_set_zone(patm_handle* handle, uint16_t x0, uint16_t x1, uint16_t y0, uint16_t y1)
{
    const Rect zone{x0, x1, y0, y1};
    // The condition is evaluated before set_setting is entered, so it has to test the handle
    // itself.
    return set_setting(handle, &patm_handle::zone, zone,
                       handle && !zone.empty() && handle->image.bounds().contains(zone));
}

int32_t patm_set_forward_dilate(patm_handle* handle, uint16_t count)
{
    return set_setting(handle, &patm_handle::forward_dilate, count);
}

int32_t patm_set_backward_dilate(patm_handle* handle, uint16_t count)
{
    return set_setting(handle, &patm_handle::backward_dilate, count);
}

int32_t patm_set_forward_thin(patm_handle* handle, uint16_t count)
{
    return set_setting(handle, &patm_handle::forward_thin, count);
}

int32_t patm_set_backward_thin(patm_handle* handle, uint16_t count)
{
    return set_setting(handle, &patm_handle::backward_thin, count);
}

int32_t patm_set_forward_match(patm_handle* handle, uint8_t percent)
{
    // The share is taken of the pattern's black pixels and rounded down: of 250 pixels, 5 percent
    // lets 12 miss in each tile.
    return set_setting(handle, &patm_handle::forward_match, percent, percent <= full_tolerance);
}

int32_t patm_set_backward_match(patm_handle* handle, uint8_t percent)
{
    return set_setting(handle, &patm_handle::backward_match, percent, percent <= full_tolerance);
}

int32_t patm_set_tile(patm_handle* handle, uint16_t rows, uint16_t width)
{
    return guarded([&] {
        checked(handle).tile_rows = rows;
        // A width of 65535 rounds up to 65536, which the cast turns into 0. That stands for the
        // whole pattern width, and no pattern is wider, so the tiles come out the same.
        handle->tile_width = static_cast<uint16_t>(whole_words(width));
    });
}

int32_t patm_set_kerning(patm_handle* handle, uint16_t flag)
{
    return set_setting(handle, &patm_handle::kerning, flag);
}

int32_t patm_set_max(patm_handle* handle, uint16_t count)
{
    // patm_do stops once it has started this many clusters, so the last of them holds a single
    // position. With 1, that is the first match in reading order; with 0 there are none.
    return set_setting(handle, &patm_handle::max, count);
}

int32_t patm_do(patm_handle* handle)
{
    return guarded([&] { find_pattern(checked(handle)); });
}

int32_t patm_get_nb_match(const patm_handle* handle, uint16_t* count)
{
    return guarded([&] { checked(count) = static_cast<uint16_t>(matches_of(handle).size()); });
}

int32_t patm_get_match(const patm_handle* handle, uint16_t index, uint16_t* x_left, uint16_t* x_right,
                       uint16_t* y_top, uint16_t* y_bottom)
{
    return guarded([&] {
        require(index < matches_of(handle).size() && x_left && x_right && y_top && y_bottom);
        // The range tells where the pattern's top left corner may lie on the page, not the area
        // that the pattern covers.
        const patm_match& match = matches_of(handle)[index];
        *x_left = match.x_left;
        *x_right = match.x_right;
        *y_top = match.y_top;
        *y_bottom = match.y_bottom;
    });
}

int32_t patm_get_weight(const patm_handle* handle, uint32_t* a, uint32_t* b, uint32_t* c)
{
    return guarded([&] {
        require(checked(handle).matches && a && b && c);
        *a = handle->weight_a;
        *b = handle->weight_b;
        *c = handle->weight_c;
    });
}

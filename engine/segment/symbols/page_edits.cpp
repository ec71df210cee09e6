/*
 * Edits page bitmaps in place: it drops isolated pixels, erases instances run by run and draws a
 * symbol's representative where its instances stood. The two replacing functions share one loop.
 * They differ in whether the whole page is cleared first or each instance is erased just before
 * its replacement is drawn.
 */
#include "engine/segment/symbols/page_edits.h"

#include "engine/core/components/extraction.h"
#include "engine/core/morphology/neighbourhood.h"

namespace talmir {
namespace {

/// A longer row is cleaned in pieces, so that its pixels can be counted in an int.
constexpr ptrdiff_t max_piece_bytes = 1 << 20;

/// Works in place, since an isolated pixel is nobody's neighbour.
void clean_inner_bytes(uint8_t* piece, int bytes, ptrdiff_t stride)
{
    // The kernel writes the outer bytes too, so they are put back. Pieces overlap by two bytes:
    // the last byte of this one is the second of the next, which cleans it with its neighbours on
    // both sides.
    const uint8_t first = piece[0], last = piece[bytes - 1];
    map_row_3x3(piece - stride, piece, piece + stride, 8 * bytes, piece, rules::drop_isolated);
    piece[0] = first;
    piece[bytes - 1] = last;
}

void replace_instances(const SymbolSet& set, Bitmap page, bool erase_first)
{
    for (const stt_box& instance : set.instances) {
        const Rect place = placement_of(set, instance);
        // Tested before erasing, so that an instance whose replacement would not fit keeps its
        // pixels.
        if (&instance == &set.representative(instance.group_index) || !page.bounds().contains(place)) {
            continue;
        }
        if (erase_first) tm_erase_instance(instance, set.runs, page);
        paint_symbol(set, instance.group_index, place.x0, place.y0, page);
    }
}

}  // namespace

void tm_remove_isolated_pixels(Bitmap page)
{
    if (!page.data) return;
    for (int y = 1; y + 1 < page.height; ++y) {
        for (ptrdiff_t start = 0; start + 2 < page.stride; start += max_piece_bytes - 2) {
            clean_inner_bytes(page.row(y) + start,
                              static_cast<int>(std::min(page.stride - start, max_piece_bytes)), page.stride);
        }
    }
}

void tm_erase_instance(const stt_box& instance, const RunList& runs, Bitmap page)
{
    paint_run_list(Colour::white, page, instance.first_run, runs);
}

void tm_erase_all_instances(const SymbolSet& set, Bitmap page)
{
    for (const stt_box& instance : set.instances) tm_erase_instance(instance, set.runs, page);
}

void paint_symbol(const SymbolSet& set, int32_t symbol, uint32_t x, uint32_t y, Bitmap page)
{
    // Compared in 64 bits, because `x` and `y` are unsigned and the page size is not. Past this
    // test both fit in an int.
    if (int64_t{x} >= page.width || int64_t{y} >= page.height) return;
    const stt_box& shape = set.representative(symbol);
    // With a box from column 40 and `x` 10, `dx` is -30, and a run from 42 to 45 is drawn from 12
    // to 15.
    const int dx = static_cast<int>(x) - shape.x0, dy = static_cast<int>(y) - shape.y0;
    for (const run& r : runs_of(shape, set.runs)) {
        if (r.y + dy < page.height) {
            paint_span(page.row(r.y + dy), r.x0 + dx, std::min(r.x1 + dx, page.width), Colour::black);
        }
    }
}

void tm_render_replacements(const SymbolSet& set, Bitmap page)
{
    std::fill_n(page.data, page.size_bytes(), 0);
    replace_instances(set, page, false);
}

void tm_replace_instances(const SymbolSet& set, Bitmap page)
{
    replace_instances(set, page, true);
}

}  // namespace talmir

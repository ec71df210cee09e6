/*
 * Computes morphology of small, fixed reach from one buffer into another. The one-pixel operations
 * hand a neighbourhood rule to a shared mapper. The 8-row operations let colours spread in turn on
 * a working copy, which reaches the destination only after every step has succeeded. Spreading
 * black dilates and spreading white erodes, so the order of the colours decides between closing
 * and opening.
 */
#include "engine/core/morphology/fixed_size.h"

#include "engine/core/morphology/neighbourhood.h"
#include "engine/core/morphology/run_passes.h"
#include "engine/core/raster/bitmap_ops.h"

namespace talmir {
namespace {

constexpr int tall_reach = 8;

template <class Rule>
void map_buffer(ConstBitmap src, Bitmap dst, Rule rule)
{
    map_3x3(with_padding(src), with_padding(dst), rule);
}

/// Lets the pixels of `colour` grow along the columns.
void spread(Bitmap page, Colour colour)
{
    // Spreading white is spreading black on the inverted page; the second inversion restores the
    // colours.
    if (colour == Colour::white) bitmap_invert(page);
    // The pass gets no log. Its failure becomes an exception, which the caller below reports once
    // and turns into -1.
    if (dilate_runs_v(nullptr, tall_reach, page, with_padding(page).bounds()) < 0) throw std::bad_alloc();
    if (colour == Colour::white) bitmap_invert(page);
}

/// Lets each of `colours` grow in turn on a copy of `src`, and hands `deliver` the result.
template <class Deliver>
int spread_in_turn(logger_holder* log, std::initializer_list<Colour> colours, ConstBitmap src,
                   Deliver deliver)
{
    // This refusal returns -1 without a log record, unlike running out of memory.
    if (src.stride % 4 != 0) return -1;
    return reporting_out_of_memory(log, code_no_work_vector, [&] {
        const BitPlane work = BitPlane::copy_of(src);
        for (const Colour colour : colours) spread(work, colour);
        deliver(with_padding(work.read_only()));
    });
}

auto copy_to(Bitmap dst)
{
    // The view is captured by value because the lambda outlives this function's parameter.
    return [dst](ConstBitmap result) { copy_rows(result, dst); };
}

}  // namespace

void dilate_3x3_bytes(ConstBitmap src, Bitmap dst)
{
    map_buffer(src, dst, rules::dilate);
}

void erode_3x3_bytes(ConstBitmap src, Bitmap dst)
{
    map_buffer(src, dst, rules::erode);
}

void inner_boundary_bytes(ConstBitmap src, Bitmap dst)
{
    map_buffer(src, dst, rules::boundary_4);
}

void remove_isolated_pixels(ConstBitmap src, Bitmap dst)
{
    map_buffer(src, dst, rules::drop_isolated);
}

void remove_isolated_pixels_words(ConstBitmap src, Bitmap dst)
{
    const BitPlane bytes = BitPlane::copy_of(src);
    // The swap puts the pixels into the byte order that the filter expects; the result is swapped
    // back afterwards. Working on a copy leaves the source unchanged.
    swap_bitmap_words(bytes);
    remove_isolated_pixels(bytes, dst);
    swap_bitmap_words(dst);
}

void dilate_h1_bytes(ConstBitmap src, Bitmap dst)
{
    map_buffer(src, dst, [](const Neighbourhood& p) { return p.w | p.centre | p.e; });
}

void erode_h1_bytes(ConstBitmap src, Bitmap dst)
{
    map_buffer(src, dst, [](const Neighbourhood& p) { return p.w & p.centre & p.e; });
}

// Vertical neighbours share the same bit position in their rows, so word-ordered rows need no swap
// here.
void dilate_v1_words(ConstBitmap src, Bitmap dst)
{
    map_buffer(src, dst, [](const Neighbourhood& p) { return p.n | p.centre | p.s; });
}

void erode_v1_words(ConstBitmap src, Bitmap dst)
{
    map_buffer(src, dst, [](const Neighbourhood& p) { return p.n & p.centre & p.s; });
}

void or_shifted_rows(int k, ConstBitmap src, Bitmap dst)
{
    copy_rows(with_padding(src), dst);
    // With 10 rows and `k` = 3 the overlap is 7: rows 0-6 receive rows 3-9, and rows 3-9 receive
    // rows 0-6. When `k` reaches the height, the plain copy is the result.
    const int overlap = src.height - k;
    if (overlap <= 0) return;
    bitmap_or(dst.rows(0, overlap), src.rows(k, src.height));
    bitmap_or(dst.rows(k, src.height), src.rows(0, overlap));
}

int dilate_v8(logger_holder* log, ConstBitmap src, Bitmap dst)
{
    return spread_in_turn(log, {Colour::black}, src, copy_to(dst));
}

int erode_v8(logger_holder* log, ConstBitmap src, Bitmap dst)
{
    return spread_in_turn(log, {Colour::white}, src, copy_to(dst));
}

int close_v8(logger_holder* log, ConstBitmap src, Bitmap dst)
{
    // Two black pixels in a column with 16 white rows between them are joined for good. With 17,
    // one white row survives the first step and grows back to the full gap.
    return spread_in_turn(log, {Colour::black, Colour::white}, src, copy_to(dst));
}

int open_v8(logger_holder* log, ConstBitmap src, Bitmap dst)
{
    // Away from the buffer's edge, a vertical black run of 16 rows disappears, while one of 17
    // shrinks to a single row and grows back.
    return spread_in_turn(log, {Colour::white, Colour::black}, src, copy_to(dst));
}

int open_v8_variant(logger_holder* log, ConstBitmap src, Bitmap dst)
{
    return spread_in_turn(log, {Colour::white, Colour::black}, src, [&](ConstBitmap opening) {
        copy_rows(with_padding(src), dst);
        // Removing the opening from the source copy leaves just the runs that were too short to
        // survive it.
        bitmap_andnot(dst, opening);
    });
}

}  // namespace talmir

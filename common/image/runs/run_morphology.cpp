/*
 * Applies the engine's line passes to a bitonal image in place. The public functions differ only
 * in the pass and the error text that they hand to `run_pass`, which checks the image and turns a
 * failed pass into an exception. Antidiagonal closing alone goes through a wrapper that works on a
 * copy.
 */
#include "common/image/runs/run_morphology.h"

#include <new>

#include "engine/core/morphology/diagonal_passes.h"
#include "engine/core/morphology/run_passes.h"
#include "engine/core/raster/bitmap_ops.h"
#include "engine/core/raster/plane.h"

namespace common {
namespace {

template <class Pass>
void run_pass(Pass pass, BasicImage& image, int n, const char* wrong_type)
{
    // The type is checked first, so an image of another type throws even when `n` is 0.
    throw_unless(image.type() == ImageType::bitonal, wrong_type);
    if (n > 0 && pass(nullptr, n, image.bitmap(), image.bounds()) != 0) throw std::bad_alloc();
}

/// A line that enters from the right is judged by the padding, so the pass gets a copy where that is white.
int fill_gaps_from_white_right(talmir::logger_holder* log, int n, talmir::Bitmap page, talmir::Rect window)
{
    // Starts all white and takes over only the pixels inside `window`, so black bits in the page's
    // padding cannot close a gap.
    auto clean = talmir::BitPlane::filled(page.height, page.width, 0);
    bitmap_or_rect_pixels(clean, page, window);
    const int status = fill_gaps_antidiagonal(log, n, clean, window);
    // Closing gaps only adds black, so an OR carries the result over and leaves the page's padding
    // as it was.
    bitmap_or_rect_pixels(page, clean, window);
    return status;
}

}  // namespace

void close_run_gaps_horizontal(BasicImage& image, int n)
{
    run_pass(talmir::fill_gaps_h, image, n, "close_run_gaps_horizontal: the image must be bitonal");
}

void close_run_gaps_vertical(BasicImage& image, int n)
{
    run_pass(talmir::fill_gaps_v, image, n, "close_run_gaps_vertical: the image must be bitonal");
}

void close_run_gaps_antidiagonal(BasicImage& image, int n)
{
    run_pass(fill_gaps_from_white_right, image, n, "close_run_gaps_antidiagonal: the image must be bitonal");
}

void close_run_gaps_diagonal(BasicImage& image, int n)
{
    run_pass(talmir::fill_gaps_diagonal, image, n, "close_run_gaps_diagonal: the image must be bitonal");
}

void widen_runs(BasicImage& image, int n)
{
    run_pass(talmir::dilate_runs_h, image, n, "widen_runs: the image must be bitonal");
}

void widen_runs_vertical(BasicImage& image, int n)
{
    run_pass(talmir::dilate_runs_v, image, n, "widen_runs_vertical: the image must be bitonal");
}

void shrink_runs(BasicImage& image, int n)
{
    run_pass(talmir::erode_runs_h, image, n, "shrink_runs: the image must be bitonal");
}

void shrink_runs_vertical(BasicImage& image, int n)
{
    run_pass(talmir::erode_runs_v, image, n, "shrink_runs_vertical: the image must be bitonal");
}

}  // namespace common

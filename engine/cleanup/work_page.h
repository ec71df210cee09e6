// Clean-ups work on copies, and touch the caller's page only when nothing can fail any more.
#pragma once

#include "engine/core/boundary.h"
#include "engine/core/morphology/run_passes.h"
#include "engine/core/raster/bitmap_ops.h"
#include "engine/core/raster/plane.h"

namespace talmir {

/// A copy of the bytes of a page that hold pixels, in rows of just those bytes, that run passes edit inside
/// one window. Combine it with the page by the `_strided` bitmap operations, which leave the page's padding
/// alone. What fails is reported and throws `Failure`.
class WorkPage : public BitPlane {
public:
    using RunPass = int(logger_holder*, Axis, int, Bitmap, Rect);

    WorkPage(logger_holder* log, ConstBitmap page, Rect window) : log_(log), window_(window)
    {
        require_ok(reporting_out_of_memory(log, code_no_work_vector,
                                           [&] { BitPlane::operator=(BitPlane::copy_of_pixels(page)); }));
    }

    WorkPage(logger_holder* log, ConstBitmap page) : WorkPage(log, page, page.bounds()) {}

    void apply(RunPass pass, Axis axis, int n) { require_ok(pass(log_, axis, n, *this, window_)); }

    /// Grows every pixel of the window by `dx` columns and `dy` rows each way.
    void dilate(int dx, int dy)
    {
        apply(dilate_runs, Axis::horizontal, dx);
        apply(dilate_runs, Axis::vertical, dy);
    }

private:
    logger_holder* log_;
    Rect window_;
};

}  // namespace talmir

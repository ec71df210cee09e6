// The work space of the horizontal run passes.
#pragma once

#include "engine/core/memory/buffer.h"
#include "engine/core/morphology/merge.h"
#include "engine/core/raster/bits.h"

namespace talmir {

/// Takes a window of a page through the cache in bands of a few rows, which it lays end to end as one line
/// with at least `lead` white pixels before each.
///
/// Slides look only to the right, and the result is stored from `lead` pixels before each row on, so `lead`
/// is how far a pass looks to the left. Together the slides may look twice that far.
class RowBand {
public:
    RowBand(Bitmap page, Rect window, int lead);

    /// Loads the next band that has a black pixel; false when none is left.
    bool load_next();
    /// Each pixel becomes the OR, or the AND, of itself and the `length` - 1 pixels after it.
    void slide_or(int64_t length);
    void slide_and(int64_t length);
    /// Leaves only the pixels that have white on both sides.
    void keep_single_pixels();
    /// Merges the band into the window.
    void store(Merge merge);

private:
    Bitmap rest_;   ///< The window's rows from the band on, widened to the left to a whole byte.
    Word outside_;  ///< The pixels of a row's first word that the widening added.
    int lead_;
    ptrdiff_t gap_;    ///< The white words before each row.
    ptrdiff_t pitch_;  ///< Those and the row's own.
    int max_rows_;
    int rows_ = 0;
    Buffer<Word> line_;
};

}  // namespace talmir

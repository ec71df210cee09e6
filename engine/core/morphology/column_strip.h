// The work space of the vertical run passes.
#pragma once

#include <array>

#include "engine/core/memory/buffer.h"
#include "engine/core/morphology/merge.h"
#include "engine/core/raster/views.h"

namespace talmir {

/// Takes a window of a page through the cache in strips of 512 columns.
///
/// A strip holds `lead` white rows and then the window's rows; rows beyond its end count as white. Slides
/// look only downwards, and the result is stored from the strip's first row on, so `lead` is how far a
/// pass looks upwards.
class ColumnStrip {
public:
    ColumnStrip(Bitmap page, Rect window, int lead);

    /// Loads the first strip or the next one; false when none is left.
    bool load_next();
    /// Each row becomes the OR, or the AND, of itself and the `length` - 1 rows below it.
    void slide_or(int64_t length);
    void slide_and(int64_t length);
    /// Leaves only the pixels that have white above and below, and none on the last row.
    void keep_single_pixels();
    /// Merges the strip into the window.
    void store(Merge merge);

private:
    static constexpr int strip_bytes = 64;
    using Row = std::array<uint64_t, strip_bytes / sizeof(uint64_t)>;

    template <class Combine>
    void slide(int64_t length, Combine combine);
    template <class Combine>
    void store_with(Combine combine);

    Bitmap page_;
    Rect window_;
    int lead_;
    ptrdiff_t first_byte_;  ///< Where the loaded strip starts in the page's rows.
    ptrdiff_t bytes_ = 0;   ///< How many bytes of a row it has.
    Buffer<Row> rows_;
};

}  // namespace talmir

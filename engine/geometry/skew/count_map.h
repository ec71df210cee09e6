// A page reduced to how much ink each of its cells holds.
#pragma once

#include <vector>

#include "engine/core/grey/luma.h"
#include "engine/core/raster/views.h"
#include "talmir.h"

namespace talmir {

/// A cell of a fine map is this many pixels long in the direction of the lines that are looked for, and
/// this many thick across them.
inline constexpr int cell_length = 16;
inline constexpr int cell_thickness = 2;

/// The cells are kept in strips that cross the lines: columns of cells for horizontal lines, rows of cells
/// for vertical ones. Shearing the map then slides whole strips, whichever way the lines run.
///
/// A map can span more than its ink: the maps of a 1-bit page are as long as its rows, padding and all, and
/// a view of a wider page has rows much longer than its pixels. Only the cells that can hold ink are kept:
/// the first `held_strips()` strips, and the first `held_length()` cells of each. Every other cell is 0.
/// `strips()` and `strip_length()` count every cell, kept or not, and so does everything that the map's
/// size decides.
class CountMap {
public:
    /// Every cell is kept; the cells start at 0.
    CountMap(int64_t strips, int64_t strip_length) : CountMap(strips, strip_length, strips, strip_length) {}

    /// Only the cells before strip `inked_strips` and before cell `inked_length` of a strip can become other
    /// than 0. Each count is kept even, where the map has room for that, so that the halving finds both
    /// halves of every pair that holds ink.
    CountMap(int64_t strips, int64_t strip_length, int64_t inked_strips, int64_t inked_length);

    int64_t strips() const { return strips_; }
    int64_t strip_length() const { return strip_length_; }
    int64_t held_strips() const { return held_strips_; }
    int64_t held_length() const { return held_length_; }
    /// The `held_length()` kept cells of strip `i`, which is below `held_strips()`.
    uint16_t* strip(int64_t i) { return cells_.data() + i * held_length_; }
    const uint16_t* strip(int64_t i) const { return cells_.data() + i * held_length_; }

    bool empty() const { return strips_ == 0 || strip_length_ == 0; }
    /// Whether every cell, kept or not, has the same count.
    bool uniform() const;

private:
    int64_t strips_, strip_length_, held_strips_, held_length_;
    std::vector<uint16_t> cells_;
};

/// The sums of 2 x 2 cells. An odd last strip, or last cell of a strip, is left out.
CountMap halve_count_map(const CountMap& fine);

// The black pixels of each cell. The maps span the padding of the rows too, but count only whole bytes of
// pixels, and keep only the cells of the words that hold them. The row length is a multiple of 4.
CountMap bitmap_count_map_h(ConstBitmap page);
CountMap bitmap_count_map_v(ConstBitmap page);

/// A page that the host hands over row by row.
struct StreamedPage {
    sk_row_reader reader;
    void* context;
    PixelKind kind;
    int height, width;
};

// The darkness of each whole cell. Each call reads the page from its first row.
CountMap grey_count_map_h(const StreamedPage& page);
CountMap grey_count_map_v(const StreamedPage& page);

}  // namespace talmir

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
class CountMap {
public:
    /// The cells start at 0.
    CountMap(int64_t strips, int64_t strip_length)
        : strips_(strips), strip_length_(strip_length), cells_(strips * strip_length)
    {}

    int64_t strips() const { return strips_; }
    int64_t strip_length() const { return strip_length_; }
    uint16_t* strip(int64_t i) { return cells_.data() + i * strip_length_; }
    const uint16_t* strip(int64_t i) const { return cells_.data() + i * strip_length_; }

    bool empty() const { return cells_.empty(); }
    bool uniform() const { return empty() || std::equal(cells_.begin() + 1, cells_.end(), cells_.begin()); }

private:
    int64_t strips_, strip_length_;
    std::vector<uint16_t> cells_;
};

/// The sums of 2 x 2 cells. An odd last strip, or last cell of a strip, is left out.
CountMap halve_count_map(const CountMap& fine);

// The black pixels of each cell. The maps span the padding of the rows too, but count only whole bytes of
// pixels. The row length is a multiple of 4.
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

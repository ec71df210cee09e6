// A rectilinear zone that the host describes by its horizontal sides, in corner coordinates.
#pragma once

#include <vector>

#include "engine/core/components/zones.h"
#include "engine/core/raster/row_runs.h"

namespace talmir {

using xside = Segment;

/// The order in which the bounds of a zone's spans are kept.
inline constexpr auto compare_bounds = compare_ints_ascending;

/// The largest coordinate of a side.
inline constexpr int max_side_coordinate = INT16_MAX;

struct xzone {
    Rect box;
    std::vector<xside> sides;  ///< In the order of adding.

    void add_side(xside side);
};

/// Drops the empty sides, joins each side to the one before it where it continues that one, and fits the
/// box to what is left. Returns the sides by row, then by left end.
std::vector<xside> normalize_zone_sides(xzone& zone);

/// Calls `visit(y0, y1, spans)`, from the top, for each band of rows between two rows that have sides.
template <class Visit>
void for_each_band(const std::vector<xside>& sorted_sides, Visit visit)
{
    ColumnCover cover;
    for (size_t i = 0; i + 1 < sorted_sides.size(); ++i) {
        const xside& side = sorted_sides[i];
        cover.toggle(side.start, side.end);
        const int next_row = sorted_sides[i + 1].pos;
        if (next_row > side.pos) visit(side.pos, next_row, cover.spans());
    }
}

}  // namespace talmir

// The outline of a photographed page.
#pragma once

#include <array>
#include <cstdint>

#include "engine/geometry/warp/page_size.h"

namespace talmir {

/// The coordinates fit 32 bits; they are kept in 64 so that their sums and differences do too.
struct Corner {
    int64_t x, y;

    auto operator<=>(const Corner&) const = default;
};

/// Top left, top right, bottom right, bottom left.
using Quadrilateral = std::array<Corner, 4>;

/// Holds a product of two differences of coordinates.
using Area = __int128;

/// The top left corner is the higher of the two leftmost; the others follow by their slope from it.
Quadrilateral in_corner_order(Quadrilateral corners);

/// The means of the opposite sides, with lengths and means rounded down.
PageSize straightened_size(const Quadrilateral& outline);

}  // namespace talmir

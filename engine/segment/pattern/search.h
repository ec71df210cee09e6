// Finding the positions of a prepared pattern in a prepared zone.
#pragma once

#include <optional>

#include "engine/core/raster/row_runs.h"
#include "engine/segment/pattern/stencil.h"

namespace talmir {

/// Roomy planes of the whole words that hold the zone.
struct PreparedZone {
    BitPlane dilated;
    BitPlane background;  ///< Black where the thinned zone is white. Only the backward test needs it.
    Span columns;         ///< Those of the zone itself.
};

struct PreparedPattern {
    BitPlane thinned;
    BitPlane dilated;  ///< Whole words wide, and black beyond the pattern.
};

/// How many pixels each test lets pass, in every tile.
struct Tolerances {
    int64_t forward;                  ///< Of the thinned pattern, outside the dilated zone.
    std::optional<int64_t> backward;  ///< Of the thinned zone, outside the dilated pattern.
};

struct PatternSearch {
    PreparedZone zone;
    PreparedPattern pattern;
    Tolerances tolerances;
};

/// 0 stands for the size of the pattern. The width is whole words.
struct TileSize {
    int rows, width;
};

// Both searches return a map of the positions at which the pattern lies inside the zone, black where it
// matches, with (0, 0) for the zone's corner. The zone must be wider and taller than the pattern.

BitPlane patm_search(const PatternSearch& search, TileSize tile);

/// Tests the whole pattern at every position, and tells where it fits best.
BitPlane patm_search_weighted(const PatternSearch& search, BestPositions& best);

}  // namespace talmir

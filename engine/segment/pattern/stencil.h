// Testing positions: a stencil laid on an image passes where few enough of its pixels fall on white.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/segment/pattern/word_planes.h"

namespace talmir {

struct Stencil {
    /// One pixel of the stencil, as an offset into the image.
    struct Probe {
        ptrdiff_t byte;
        int bit;
    };

    /// The probes come in groups of this size.
    static constexpr int probes_at_once = 4;

    /// `image` is a roomy plane. At position (0, 0) the corner of `pixels` lies on (`x`, `y`) of it.
    Stencil(ConstBitmap pixels, int64_t tolerance, ConstBitmap image, int x, int y);

    int64_t tolerance;  ///< How many pixels may fall on white.
    ConstBitmap image;  ///< From the row of position 0 on.
    int x;
    /// The pixels once for each bit of a byte at which they can start.
    std::array<BitPlane, 8> shifted;
    /// Scattered pixels, each of which rules out the positions where it falls on white. Only a stencil
    /// without tolerance has any.
    std::vector<Probe> probes;
};

/// The positions at which the fewest pixels fell on white.
struct BestPositions {
    int64_t score = INT64_MAX;
    Rect box;
};

/// Clears the positions of `candidates` that fail one of the stencils. Returns whether any is left.
/// `best` may be null.
bool patm_test_positions(std::span<const Stencil> stencils, Bitmap candidates, BestPositions* best);

}  // namespace talmir

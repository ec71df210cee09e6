#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

struct EdgeBlockParams {
    uint8_t delta1;  ///< Sets the gradient that makes an edge pixel.
    uint8_t delta2;  ///< The range that its 3 x 3 pixels must span.
    uint8_t black1;  ///< The threshold of blocks that have no edges and are at most this bright.
    uint8_t black2;  ///< The floor of all thresholds.
    uint8_t sigma;   ///< Signed 128ths of a standard deviation, by which the thresholds move.
};

/// The edge-block method; a page too small for it is cut at Otsu's level. The padding becomes white.
void bi_edge_threshold(const EdgeBlockParams& params, ConstGrey grey, Bitmap bitmap);

}  // namespace talmir

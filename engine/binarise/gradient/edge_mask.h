// The edge detector of the gradient method.
#pragma once

#include "engine/binarise/gradient/params.h"
#include "engine/core/raster/plane.h"

namespace talmir {

struct EdgeMask {
    /// Never set in the first row and column, nor in the last two.
    BitPlane edges;
    /// The ridge pixels that were considered; some may not have become edges.
    int64_t candidates = 0;
};

/// The edges of a band. With `Normalisation::lower_levels` the lowered levels are stored in `params`.
EdgeMask gradl_edge_mask(ConstGrey grey, GradlParams& params);

/// The same without smoothing and normalisation, from gradients held for the whole page at once.
EdgeMask edge_mask_whole(ConstGrey grey, uint8_t low, uint8_t high);

/// Smooths with the weights 1 2 1 in both directions; at the border, with those that remain.
void bi_smooth3x3(ConstGrey src, Grey dst);

}  // namespace talmir

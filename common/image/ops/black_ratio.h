// Bringing the share of black pixels of an image, from 0 to 1, to a target.
#pragma once

#include "common/image/image.h"

namespace common {

/// Of the thresholds that a bisection from 127 tries, the first that comes closest to `target` when the
/// pixels up to and including it become black.
uint8_t threshold_for_black_ratio(const Image& grey, double target);

/// Replaces a `BasicImage` by its Gaussian blur, binarised at that threshold.
void binarise_to_black_ratio(Image& image, int sigma, double target);

/// Erodes or dilates a bitonal `BasicImage` until its ratio is within `tolerance` of `target`. When a step
/// would reach into that range or beyond, `binarise_to_black_ratio` takes its place. Returns false, with
/// nothing changed, for an image without black.
bool black_ratio_pass(Image& image, double target, double tolerance, int sigma, int unused = 1);

}  // namespace common

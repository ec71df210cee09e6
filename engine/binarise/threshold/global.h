// The threshold method: one level for the whole page.
#pragma once

#include "engine/binarise/threshold/histogram.h"

namespace talmir {

/// Otsu's level: the lowest of those that part the pixels up to it best from the pixels above it.
uint8_t otsu_level(const Histogram& histogram);

inline uint8_t bi_histogram_threshold(ConstGrey grey)
{
    Histogram histogram{};
    count_levels(grey, histogram);
    return otsu_level(histogram);
}

/// Pixels below `level` are black; with level 0, those up to Otsu's level. The padding becomes white.
void bi_threshold_fixed(uint8_t level, ConstGrey grey, Bitmap bitmap);

/// Pixels up to Otsu's level of `histogram`, which counts the pixels of `grey`, are black.
void threshold_at_otsu_level(const Histogram& histogram, ConstGrey grey, Bitmap bitmap);

}  // namespace talmir

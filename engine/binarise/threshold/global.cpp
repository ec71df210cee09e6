/*
 * Finds the level that best splits a histogram into two classes and cuts the page there. The
 * search moves one level at a time from the bright class to the dark one, and scores each split by
 * the squared distances of both means from the page's, weighted by pixel counts. Packing blackens
 * only pixels below the threshold, so Otsu's level is passed on plus 1.
 */
#include "engine/binarise/threshold/global.h"

#include "engine/core/raster/packing.h"

namespace talmir {
namespace {

/// Some of a page's pixels.
struct Class {
    int64_t count = 0, sum = 0;

    void add(int level, int64_t pixels) { count += pixels, sum += level * pixels; }
    double mean() const { return count ? static_cast<double>(sum) / static_cast<double>(count) : 0; }

    double scatter_about(double page_mean) const
    {
        const double distance = mean() - page_mean;
        return static_cast<double>(count) * (distance * distance);
    }
};

/// Pixels below `threshold` are black, and the padding white.
void threshold_below(int threshold, ConstGrey grey, Bitmap bitmap)
{
    for (int y = 0; y < grey.height; ++y) {
        pack_below(grey.row(y), grey.width, threshold, bitmap.row(y));
        std::fill(bitmap.row(y) + bitmap.row_bytes(), bitmap.row(y) + bitmap.stride, 0);
    }
}

}  // namespace

uint8_t otsu_level(const Histogram& histogram)
{
    Class dark, bright;
    for (int level = 0; level <= UINT8_MAX; ++level) bright.add(level, histogram[level]);
    const double mean = bright.mean();

    int best_level = 0;
    double best_variance = 0;
    for (int level = 0; level <= UINT8_MAX; ++level) {
        dark.add(level, histogram[level]);
        // A negative count takes the level back out of the bright class.
        bright.add(level, -histogram[level]);
        const double variance = dark.scatter_about(mean) + bright.scatter_about(mean);
        // With only levels 50 and 200 present, the cuts from 50 to 199 score the same and the
        // strict comparison keeps 50; a page of a single level yields 0.
        if (variance > best_variance) best_variance = variance, best_level = level;
    }
    return static_cast<uint8_t>(best_level);
}

void bi_threshold_fixed(uint8_t level, ConstGrey grey, Bitmap bitmap)
{
    threshold_below(level ? level : bi_histogram_threshold(grey) + 1, grey, bitmap);
}

void threshold_at_otsu_level(const Histogram& histogram, ConstGrey grey, Bitmap bitmap)
{
    threshold_below(otsu_level(histogram) + 1, grey, bitmap);
}

}  // namespace talmir

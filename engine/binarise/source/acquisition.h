// From the host's page to the grey zone that the methods binarise.
#pragma once

#include "engine/binarise/source/page_zone.h"
#include "engine/binarise/threshold/histogram.h"
#include "engine/core/raster/plane.h"

namespace talmir {

struct Acquisition {
    uint8_t smooth = 0;
    bool undithering = false;
    int resolution = default_resolution;
    int threads = 1;
    /// The whole page. An RGB page on several threads is read from here, and never through the reader.
    const uint8_t* rgb_pixels = nullptr;
};

/// The zone in grey, with packed rows; filtered when `smooth` is set and it has strong edges. Its pixels
/// are added to `levels` when that is given.
GreyPlane bi_acquire_grey(const PageZone& page, const Acquisition& settings, LevelCounter* levels = nullptr);

/// Whether each row of the zone holds its final grey values as soon as it arrives, so that a run can take
/// the rows from `page.for_each_row` in place of the acquired zone.
inline bool rows_arrive_final(const PageZone& page, const Acquisition& settings)
{
    return !page.is_colour() && settings.smooth == 0;
}

/// The largest difference between pixels that are adjacent in a row or a column, but at least 64. The search
/// ends with the first row that brings it above `limit`.
int bi_gradient_probe(ConstGrey grey, int limit);

inline int bi_gradient_max(ConstGrey grey)
{
    return bi_gradient_probe(grey, UINT8_MAX);
}

}  // namespace talmir

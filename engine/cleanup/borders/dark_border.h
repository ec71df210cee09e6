// Finds the dark surround of a grey or colour page, and paints it white.
#pragma once

#include "engine/core/grey/luma.h"
#include "engine/core/raster/views.h"

namespace talmir {

struct BorderThresholds {
    int dark;      ///< A darker pixel on the page's edge is border.
    int grow;      ///< The border grows into darker pixels ...
    int max_step;  ///< ... that differ from their neighbours by less than this.
};

/// The first and last column and row of the content. For a page too small to have a border, x1 and y1 are
/// its width and height.
struct ContentBounds {
    int x0, x1, y0, y1;

    bool operator==(const ContentBounds&) const = default;
};

/// Marks the border, a margin around it and a frame around the page in `mask`, which must be white.
ContentBounds find_border_regions(ConstGrey page, Bitmap mask, const BorderThresholds& thresholds);

// These paint all that white. They throw when memory runs out, and the page is then untouched.
ContentBounds whiten_border(Grey page, const BorderThresholds& thresholds);
/// The width of `page_bytes` counts bytes, not pixels.
ContentBounds whiten_border(Grey page_bytes, ChannelOrder order, const BorderThresholds& thresholds);

}  // namespace talmir

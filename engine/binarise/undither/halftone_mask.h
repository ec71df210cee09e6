// Finds the halftoned areas of a grey page.
#pragma once

#include <bit>

#include "common/image/basic_image.h"
#include "common/image/stats/integral_image_stats.h"

namespace talmir {

/// The steep transitions along the rows of a page.
struct EdgeWidth {
    int64_t count = 0;
    int mean_length = 0;  ///< Rounded; 0 without any.
};

EdgeWidth estimate_edge_width(ConstGrey page);
/// From the page's statistics in the mode `edges`.
EdgeWidth estimate_edge_width_integral(const common::IntegralImageStats& edges);

struct PerAxis {
    int x = 1, y = 1;
};

struct RegionScan {
    PerAxis window;     ///< In pixels of the working image.
    PerAxis step{};     ///< Only every so many pixels are judged; the others repeat them.
    int factor = 1;     ///< The page is this many times as large as the working image.
    bool fine = false;  ///< The transitions are two pixels wide, and the limits follow their local width.
};

/// A window side for an image reduced by `factor`: odd, and at least 17.
int odd_window_size(int size, int factor);

/// Adapts `scan` to the width of the page's transitions. Returns the working image, which is empty when the
/// page itself serves.
common::BasicImage reduce_for_edge_width(const common::Image& page, EdgeWidth edges, RegionScan& scan);

struct HalftoneMask {
    common::BasicImage mask;   ///< Grey: 0 in halftoned areas, 255 elsewhere.
    int transition_width = 0;  ///< The mean in those areas, in pixels of the page.
};

/// The raw mask, of the size of `working`.
HalftoneMask adaptive_region_pass(const common::Image& page, const common::Image& working,
                                  const RegionScan& scan);

/// Closes the gaps of a mask, drops its thin parts and widens the rest.
void region_mask_postpass(common::BasicImage& mask);

/// The mask at the page's size. Of `scan`, the caller gives the window and the step.
HalftoneMask binarise_to_grey(const common::Image& page, RegionScan scan, bool postpass);

// The same results from integral images of the whole page, which take far more memory.
HalftoneMask adaptive_region_pass_integral(const common::Image& page, const common::Image& working,
                                           const RegionScan& scan);
HalftoneMask binarise_to_grey_integral(const common::Image& page, RegionScan scan, bool postpass);

constexpr uint64_t next_power_of_two(uint32_t value)
{
    return std::bit_ceil(uint64_t{value});
}

}  // namespace talmir

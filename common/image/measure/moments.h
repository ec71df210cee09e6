// The centre and the spread of the black pixels of a bitonal image.
#pragma once

#include <boost/shared_ptr.hpp>

#include "common/image/image.h"
#include "common/image/point.h"

namespace common {

/// For each value of each of the first bytes of a row, the sums of its black columns and of their squares.
struct ImageStatsMappingTables {
    static constexpr int positions = 100;

    ImageStatsMappingTables();

    uint32_t sums[positions][256];
    uint32_t sums_of_squares[positions][256];
};

/// All 0 without black.
struct Moments {
    Point2d mean;
    Point2d spread;  ///< The standard deviations, plus 0.25.

    bool operator==(const Moments&) const = default;
};

/// `tables` only save time. A variance that rounds below 0 gives all 0, as for a page without black.
Moments black_pixel_moments(const Image& image,
                            const boost::shared_ptr<const ImageStatsMappingTables>& tables);

/// A variance that rounds below 0 counts as 0: the means stay, and that spread is 0.25.
Moments black_moments(const Image& image);

}  // namespace common

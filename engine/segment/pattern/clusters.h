// Grouping matching positions.
#pragma once

#include <vector>

#include "engine/core/raster/views.h"

namespace talmir {

/// The range of one cluster of positions, both ends included.
struct patm_match {
    int x_left, x_right, y_top, y_bottom;

    bool operator==(const patm_match&) const = default;
};

/// What happens once there are as many clusters as there may be.
enum class WhenFull { stop, keep_widening };

/// Takes the black pixels in reading order. Each widens the first cluster whose range it touches, or starts
/// a new one while there are fewer than `max`.
std::vector<patm_match> cluster_positions(ConstBitmap positions, size_t max, WhenFull when_full);

}  // namespace talmir

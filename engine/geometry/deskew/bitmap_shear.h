// What the two ways of deskewing a 1-bit page share.
#pragma once

#include "engine/geometry/skew/slope.h"

namespace talmir {

/// Progress is told in steps of this many rows, or columns of bytes.
inline constexpr int lines_per_step = 256;

constexpr int steps_for(int64_t lines)
{
    return static_cast<int>((lines + lines_per_step - 1) / lines_per_step);
}

/// How far the two shears that level a page move its rows and its columns. Neither distance is negative,
/// and both keep every pixel within the deskewed size.
class BitmapShear {
public:
    BitmapShear(skew_angle slope, Dimensions page) : slope_(slope)
    {
        const Dimensions deskewed = deskewed_size(slope, page);
        first_row_right_ = slope > 0 ? deskewed.width - page.width : 0;
        first_column_down_ = slope < 0 ? deskewed.height - page.height : 0;
    }

    /// For row `y` of the source.
    int right(int y) const { return first_row_right_ - y * slope_ / slope_unit; }
    /// For column `x` of the destination.
    int down(int x) const { return first_column_down_ + x * slope_ / slope_unit; }

private:
    skew_angle slope_;
    int first_row_right_, first_column_down_;
};

}  // namespace talmir

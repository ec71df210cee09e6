/*
 * Blurs a plane in place by going back and forth between it and one scratch plane, which serves
 * all passes.
 */
#include "engine/segment/mrc/layers/smoothing.h"

#include "engine/core/raster/plane.h"
#include "engine/geometry/planes/conversions.h"

namespace talmir {
namespace {

void weigh_121(const uint8_t* before, const uint8_t* centre, const uint8_t* after, int count, uint8_t* out)
{
    // The weights add up to 4, so the sum is at most 1020 and fits a byte after the shift; 10, 11,
    // 10 gives 42 and comes out as 10.
    for (int i = 0; i < count; ++i) out[i] = (before[i] + 2 * centre[i] + after[i]) >> 2;
}

}  // namespace

void smooth_121(Grey plane, Grey scratch)
{
    copy_rows(plane, scratch);
    for (int y = 0; y < plane.height && plane.width > 2; ++y) {
        const uint8_t* row = plane.row(y);
        weigh_121(row, row + 1, row + 2, plane.width - 2, scratch.row(y) + 1);
    }
    // This copy matters for the top and bottom rows, which the loop below skips; it rewrites the
    // others from `scratch`.
    copy_rows(scratch, plane);
    for (int y = 1; y < plane.height - 1; ++y) {
        weigh_121(scratch.row(y - 1), scratch.row(y), scratch.row(y + 1), plane.width, plane.row(y));
    }
}

void mrc_smooth_layer(int passes, Grey plane)
{
    const GreyPlane scratch(plane.height, plane.width);
    for (int i = 0; i < passes; ++i) smooth_121(plane, scratch);
}

void mrc_smooth_layer(int passes, Rgb plane)
{
    const GreyPlane y(plane.height, plane.width), cr(y.height, y.width), cb(y.height, y.width);
    rgb_to_ycbcr_planes(plane, y, cr, cb);
    mrc_smooth_layer(passes, y);
    ycbcr_planes_to_rgb(y, cr, cb, plane);
}

}  // namespace talmir

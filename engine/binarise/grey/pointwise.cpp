/*
 * Combines two grey images pixel by pixel, with the result left in the first, and turns a grey
 * image into bits.
 */
#include "engine/binarise/grey/pointwise.h"

#include "engine/binarise/blocks/marking.h"
#include "engine/core/raster/plane.h"

namespace talmir {

void max_in_place(Grey a, ConstGrey b)
{
    combine_in_place(a, b, [](uint8_t first, uint8_t second) { return std::max(first, second); });
}

void min_in_place(Grey a, ConstGrey b)
{
    combine_in_place(a, b, [](uint8_t first, uint8_t second) { return std::min(first, second); });
}

void and_in_place(Grey a, ConstGrey b)
{
    combine_in_place(a, b, [](uint8_t first, uint8_t second) { return first & second; });
}

void add_inverse_in_place(Grey a, ConstGrey b)
{
    // The sum may reach 510 and is capped before it is narrowed: 200 and 100 give 255, 50 and 100
    // give 205.
    combine_in_place(a, b,
                     [](int first, int second) { return std::min(first + UINT8_MAX - second, UINT8_MAX); });
}

void mark_nonzero_bits(ConstGrey grey, Bitmap bitmap)
{
    const GreyPlane zeros = GreyPlane::filled(1, grey.width, 0);
    // A stride of 0 makes the one row of zeros serve as every row of the surface.
    mark_below_surface({zeros.data, grey.height, grey.width, 0}, grey, bitmap);
}

}  // namespace talmir

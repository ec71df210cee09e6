// Draws pages that look scanned, the same ones for the same recipe.
#pragma once

#include "engine/core/raster/plane.h"

namespace talmir::test {

/// The default is A4 at 300 dpi with everything on it. Letters keep their size on smaller pages.
struct PageRecipe {
    int height = 3508;
    int width = 2480;
    uint32_t seed = 1;
    bool text = true;
    bool rules = true;    ///< A ruled table at the foot.
    bool picture = true;  ///< A smooth colour picture in the right-hand column.
    bool noise = true;    ///< Speckles, grain and uneven light.
    double skew = 0.012;  ///< The slope of the lines; they fall to the right when it is positive.
};

RgbPlane draw_rgb_page(const PageRecipe& recipe = {});
GreyPlane draw_grey_page(const PageRecipe& recipe = {});
/// The grey page cut at the middle grey. The rows are whole 32-bit words, with white padding.
BitPlane draw_bitonal_page(const PageRecipe& recipe = {});

}  // namespace talmir::test

/*
 * Halftoned areas of a grey page are located first and then smoothed, while the rest keeps its
 * pixels. The mean transition width that comes with the mask chooses the path: above two pixels
 * the whole image is blurred and blended back through the mask, otherwise a 3 x 3 smoother works
 * on the page row by row. Both paths expect a mask of the page's size in which 0 means smooth. The
 * blur path gives up on a nearly empty mask, and the row path skips rows without a 0.
 */
#include "engine/binarise/undither/undither.h"

#include "common/image/filters/convolution.h"
#include "engine/binarise/undither/halftone_mask.h"
#include "engine/core/grey/smooth3x3.h"
#include "engine/core/raster/plane.h"

namespace talmir {
namespace {

using common::BasicImage;

/// In pixels: transitions up to this wide make a fine screen, and no blur is wider than `max_sigma`.
constexpr int fine_transition = 2;
constexpr int max_sigma = 4;
constexpr float negligible_percent = 5;

// The sides are odd, as a window with a middle pixel requires: 300 gives 65, 200 gives 33 and 100
// gives 17.
constexpr int window_for(int resolution)
{
    return resolution >= 300 ? 65 : resolution >= 150 ? 33 : 17;
}

// The two-dimensional kernel is applied as a column pass and a row pass, each into an image of its
// own, so neither reads pixels it has already changed.
BasicImage gaussian_blurred(const BasicImage& image, const common::GaussianKernels& kernels)
{
    BasicImage half_done = BasicImage::uninitialised(format_of(image));
    BasicImage blurred = BasicImage::uninitialised(format_of(image));
    convolve_with_kernel(image, half_done, kernels.column, UINT8_MAX);
    convolve_with_kernel(half_done, blurred, kernels.row, UINT8_MAX);
    return blurred;
}

}  // namespace

void bi_undither_adaptive(int strength, Grey page, int resolution)
{
    BasicImage image(page, resolution);
    const int window = window_for(resolution);
    const HalftoneMask found = binarise_to_grey(image, {.window = {window, window}}, true);
    if (found.transition_width > fine_transition) {
        common::GaussianKernelCache cache;
        // The blur grows with the screen up to the limit: a width of 3 gives a sigma of 3, a width
        // of 6 gives 4.
        smooth_masked_regions(cache, image, found.mask, std::min(found.transition_width, max_sigma),
                              Blur::gaussian);
    } else {
        // A width of 0, when nothing was marked, also leads here; a mask without a 0 then leaves
        // the page as it is.
        bi_filter3x3_masked(strength, page, found.mask.grey());
    }
}

void smooth_masked_regions(common::GaussianKernelCache& cache, BasicImage& image, const common::Image& mask,
                           double sigma, Blur blur)
{
    // The limit itself still counts as negligible: 50 black pixels in 1000 are exactly 5 percent
    // and leave the image alone.
    if (static_cast<float>(count_black_pixels(mask) * 100.0 / mask.area()) <= negligible_percent) return;
    if (blur == Blur::box) {
        image.blend_through_mask(*box_blur_to_grey(image, sigma, sigma), mask);
    } else {
        image.blend_through_mask(gaussian_blurred(image, gaussian_kernel_cache_get(cache, sigma)), mask);
    }
}

void bi_filter3x3_masked(int strength, Grey page, ConstGrey mask)
{
    // A smoothed row goes back into the page only after the next one has been computed from the old pixels.
    const GreyPlane smoothed(2, page.width);
    bool above_waits = false;
    // The first and last rows lack a neighbour and are not smoothed. The loop still visits the
    // last one, to write back the row above it.
    for (int y = 1; y < page.height; ++y) {
        const bool marked = y < page.height - 1 && std::memchr(mask.row(y), 0, mask.width);
        if (marked)
            smooth3x3_row(strength, page.row(y - 1), page.row(y), page.row(y + 1), page.width,
                          smoothed.row(y & 1));
        if (std::exchange(above_waits, marked)) {
            // Rows alternate between the two buffers by parity, so the row above is in the one
            // that row y does not use.
            const uint8_t *offered = smoothed.row(~y & 1), *kept = mask.row(y - 1);
            uint8_t* row = page.row(y - 1);
            for (int x = 0; x < page.width; ++x) row[x] ^= (row[x] ^ offered[x]) & (kept[x] ? 0 : UINT8_MAX);
        }
    }
}

}  // namespace talmir

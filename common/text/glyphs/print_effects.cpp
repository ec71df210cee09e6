#include "common/text/glyphs/print_effects.h"

#include "common/image/conversions.h"
#include "common/image/filters/convolution.h"
#include "common/image/ops/morphology.h"
#include "common/image/point.h"
#include "common/text/glyphs/degradations.h"

namespace common {

void apply_bold_and_noise(BasicImage& bitonal, const PrintEffects& effects)
{
    if (effects.bold) add_one_pixel_border(bitonal);
    add_pixel_noise(bitonal, effects.noise_reach, effects.noise_amount);
}

int blur_margin(double sigma)
{
    return sigma == 0 ? 0 : truncated(2 * sigma + 1);
}

SharedImage apply_blur(SampleFromFontsExtractor& fonts, SharedImage bitonal, double sigma)
{
    constexpr int paper = 255, lightest_ink = 128;
    if (sigma == 0) return bitonal;

    const GaussianKernels& kernels = fonts.get_gaussian_kernels(sigma);
    const BasicImage sharp = grey_with_margin(*bitonal, blur_margin(sigma), blur_margin(sigma));
    const ImageFormat format{sharp.height(), sharp.width(), ImageType::grey};
    BasicImage half_blurred(format), blurred(format);
    convolve_with_kernel(sharp, half_blurred, kernels.column, paper);
    convolve_with_kernel(half_blurred, blurred, kernels.row, paper);
    threshold_to_bitonal_in_place(blurred, lightest_ink);
    return count_black_pixels(blurred) > 0 ? share(std::move(blurred)) : nullptr;
}

}  // namespace common

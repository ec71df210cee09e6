#include "common/image/ops/black_ratio.h"

#include <array>
#include <cmath>
#include <numeric>

#include "common/image/conversions.h"
#include "common/image/filters/matrix_filters.h"
#include "common/image/ops/morphology.h"

namespace common {
namespace {

double black_ratio(const Image& image)
{
    return count_black_pixels(image) / image.area();
}

/// Entry t counts the pixels up to and including t.
std::array<int, 256> cumulative_histogram(const Image& grey)
{
    std::array<int, 256> counts{};
    for_each_position(grey.bounds(), [&](int x, int y) { ++counts[grey.row(y)[x]]; });
    std::partial_sum(counts.begin(), counts.end(), counts.begin());
    return counts;
}

}  // namespace

uint8_t threshold_for_black_ratio(const Image& grey, double target)
{
    throw_unless(grey.type() == ImageType::grey, "threshold_for_black_ratio: the image must be grey");
    const std::array<int, 256> black_up_to = cumulative_histogram(grey);
    int best = 127;
    double least_miss = 256;
    for (int low = 0, high = 255; high - low > 1;) {
        const int threshold = std::midpoint(low, high);
        const double excess = black_up_to[threshold] / grey.area() - target;
        (excess <= 0 ? low : high) = threshold;
        if (std::abs(excess) < least_miss) {
            least_miss = std::abs(excess);
            best = threshold;
        }
    }
    return static_cast<uint8_t>(best);
}

void binarise_to_black_ratio(Image& image, int sigma, double target)
{
    const SharedImage blurred = gaussian_blur_to_grey(image, sigma);
    threshold_to_bitonal_in_place(*blurred, threshold_for_black_ratio(*blurred, target));
    image.Swap(*blurred);
}

bool black_ratio_pass(Image& image, double target, double tolerance, int sigma, int)
{
    throw_unless(image.type() == ImageType::bitonal, "black_ratio_pass: the image must be bitonal");
    // Checked here too, since the blur may come after steps that have changed the image.
    throw_unless(sigma >= 1 && sigma <= max_filter_reach, "black_ratio_pass: sigma is out of range");
    if (count_black_pixels(image) == 0) return false;

    // Each step is kept only while it leaves the ratio on the same side, so the loop cannot swing.
    const bool thinning = black_ratio(image) - tolerance > target;
    const auto distance = [&](double ratio) {
        return thinning ? (ratio - tolerance) - target : target - (ratio + tolerance);
    };
    for (double ratio = black_ratio(image); distance(ratio) > 0;) {
        BasicImage stepped(image);
        if (thinning) {
            erode_bitonal_3x3(stepped);
        } else {
            dilate_bitonal_3x3(stepped);
        }
        const double before = std::exchange(ratio, black_ratio(stepped));
        if (ratio == before) break;
        if (distance(ratio) >= 0) {
            image.Swap(stepped);
        } else {
            binarise_to_black_ratio(image, sigma, target);
        }
    }
    return true;
}

}  // namespace common

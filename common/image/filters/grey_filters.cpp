#include "common/image/filters/grey_filters.h"

#include <cmath>

#include "common/image/filters/convolution.h"

namespace common {
namespace {

constexpr int centre_weight = 6;

template <class Sum, class Weight>
Sum response(const Image& grey, Point2d point, const std::vector<std::vector<Weight>>& kernel)
{
    throw_unless(grey.type() == ImageType::grey, "kernel_response: the image must be grey");
    throw_unless(is_rectangular(kernel), "kernel_response: the kernel must have rows of one length");
    const int rows = static_cast<int>(kernel.size()), columns = static_cast<int>(kernel[0].size());
    Sum ink = 0;
    for_each_position({0, columns, 0, rows}, [&](int b, int a) {
        const int x = truncated(point.x - columns / 2 + b), y = truncated(point.y - rows / 2 + a);
        if (grey.bounds().contains(x, y)) ink += static_cast<Sum>(255 - grey.row(y)[x]) * kernel[a][b];
    });
    return 255 - ink;
}

/// Returns the summed absolute residual.
double correct_estimate(Image& estimate, const Image& blurred, const Image& observed, double gain)
{
    double residual = 0;
    generate_pixels(estimate, [&](int x, int y) {
        const int shortfall = observed.row(y)[x] - blurred.row(y)[x];
        residual += std::abs(shortfall);
        return std::clamp(truncated(estimate.row(y)[x] + shortfall * gain), 0, 255);
    });
    return residual;
}

}  // namespace

SharedImage smooth3x3_weighted(const Image& grey)
{
    throw_unless(grey.type() == ImageType::grey, "smooth3x3_weighted: the image must be grey");
    BasicImage result(grey);
    for (int y = 1; y < grey.height() - 1; ++y) {
        const uint8_t *above = grey.row(y - 1), *row = grey.row(y), *below = grey.row(y + 1);
        const auto column = [&](int x) { return above[x] + row[x] + below[x]; };
        uint8_t* out = result.row(y);
        for (int x = 1; x < result.width() - 1; ++x) {
            out[x] = (column(x - 1) + column(x) + column(x + 1) + (centre_weight - 1) * row[x]) /
                     (centre_weight + 8);
        }
    }
    return share(std::move(result));
}

double kernel_response(const Image& grey, Point2d point, const Kernel& kernel)
{
    return response<double>(grey, point, kernel);
}

int kernel_response_int(const Image& grey, Point2d point, const IntegerKernel& kernel)
{
    return static_cast<int>(response<int64_t>(grey, point, kernel));
}

double deconvolve_iterative(const Image& observed, Image& target, const Kernel& kernel, double gain,
                            double iterations, int fill)
{
    throw_unless(observed.type() == ImageType::grey, "deconvolve_iterative: the observed image must be grey");
    throw_unless(is_rectangular(kernel), "deconvolve_iterative: the kernel must have rows of one length");
    throw_unless(!(iterations > INT_MAX), "deconvolve_iterative: iterations is out of range");
    BasicImage estimate(observed);
    BasicImage blurred(format_of(observed));
    if (target.bounds() == observed.bounds() && target.type() == observed.type()) target.Swap(estimate);

    double residual = 0;
    for (int done = 0; done < iterations; ++done) {
        convolve_with_kernel(estimate, blurred, kernel, fill);
        residual = correct_estimate(estimate, blurred, observed, gain);
    }
    target.Swap(estimate);
    return residual;
}

}  // namespace common

#include "common/image/filters/kernels.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/image/errors.h"

namespace common {
namespace {

/// Results depend on these very digits.
constexpr double two_pi = 6.28318;

/// The deviation and the half-size of a Gaussian kernel.
struct Bell {
    Bell(double sigma, int factor) : deviation(sigma * 0.5)
    {
        throw_unless(sigma > 0 && sigma <= max_filter_reach && std::isfinite(1 / (deviation * deviation)),
                     "make_gaussian_kernel: sigma is out of range");
        throw_unless(factor >= 0 && factor * deviation <= max_filter_reach,
                     "make_gaussian_kernel: factor is out of range");
        half = static_cast<int>(factor * deviation + 1.0);
    }

    double area() const { return deviation * two_pi * deviation; }

    /// The weights of the line that passes the centre at `distance`.
    std::vector<double> line(double distance, double scale) const
    {
        std::vector<double> weights;
        for (double d = -half; d <= half; ++d) {
            weights.push_back(
                fast_exp(-((d * d + distance * distance) / ((deviation + deviation) * deviation))) * scale);
        }
        return weights;
    }

    std::vector<double> profile() const { return line(0, 1 / std::sqrt(area())); }

    double deviation;
    int half;
};

std::vector<double> box_profile(double radius)
{
    throw_unless(radius >= 0.5 && radius <= max_filter_reach, "make_box_kernel: radius is out of range");
    const int taps = static_cast<int>(radius + radius);
    return std::vector<double>(taps, 1.0 / taps);
}

Kernel upright(const std::vector<double>& weights)
{
    Kernel column;
    for (const double weight : weights) column.push_back({weight});
    return column;
}

}  // namespace

double fast_exp(double t)
{
    if (t < -100) return 0;
    const auto high_half = static_cast<int32_t>(t * 1512775 + 1072632447);
    return std::bit_cast<double>(int64_t{high_half} << 32);
}

void make_gaussian_kernels(Kernel& column, Kernel& row, double sigma_x, double sigma_y, int factor)
{
    const Bell x(sigma_x, factor), y(sigma_y, factor);
    column = upright(x.profile());
    row = {y.profile()};
}

void make_gaussian_kernel(Kernel& column, Kernel& row, double sigma)
{
    make_gaussian_kernels(column, row, sigma, sigma, usual_gaussian_factor);
}

void make_gaussian_kernel_2d(Kernel& kernel, double sigma)
{
    const Bell bell(sigma, usual_gaussian_factor);
    kernel.clear();
    for (int dy = -bell.half; dy <= bell.half; ++dy) kernel.push_back(bell.line(dy, 1 / bell.area()));
}

const GaussianKernels& gaussian_kernel_cache_get(GaussianKernelCache& cache, double sigma)
{
    if (const auto known = cache.find(sigma); known != cache.end()) return known->second;
    GaussianKernels kernels;
    make_gaussian_kernel(kernels.column, kernels.row, sigma);
    return cache.emplace(sigma, std::move(kernels)).first->second;
}

void make_box_kernel(Kernel& row, Kernel& column, double radius_x, double radius_y)
{
    const std::vector<double> along_x = box_profile(radius_x), along_y = box_profile(radius_y);
    row = {along_x};
    column = upright(along_y);
}

}  // namespace common

// Filter kernels. The builders replace what their kernels held, and throw on a size that is out of range.
#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace common {

/// Rows of weights, all of one length. The centre is row `rows / 2`, column `columns / 2`.
using Kernel = std::vector<std::vector<double>>;

/// Whether there is at least one row, and none is shorter than the first.
template <class Weight>
bool is_rectangular(const std::vector<std::vector<Weight>>& rows)
{
    return !rows.empty() && std::all_of(rows.begin(), rows.end(),
                                        [&](const auto& row) { return row.size() >= rows[0].size(); });
}

/// The largest sigma, radius or size of a filter.
inline constexpr double max_filter_reach = 1 << 20;

/// How many standard deviations a Gaussian kernel reaches, unless its caller says otherwise.
inline constexpr int usual_gaussian_factor = 2;

/// Schraudolph's approximation of the exponential, for `t` up to 0: within 4 per cent, and 0 below -100.
double fast_exp(double t);

/// Samples of the normal density whose standard deviation is half the sigma, out to one pixel beyond
/// `factor` deviations. They are not rescaled, and sum to a little less than 1.
void make_gaussian_kernels(Kernel& column, Kernel& row, double sigma_x, double sigma_y, int factor);
/// One sigma for both, and the usual factor.
void make_gaussian_kernel(Kernel& column, Kernel& row, double sigma);
void make_gaussian_kernel_2d(Kernel& kernel, double sigma);

/// A separable blur.
struct GaussianKernels {
    Kernel column, row;
};

using GaussianKernelCache = std::unordered_map<double, GaussianKernels>;

/// The kernels of `make_gaussian_kernel`, made on the first request for a sigma.
const GaussianKernels& gaussian_kernel_cache_get(GaussianKernelCache& cache, double sigma);

/// Equal weights that sum to 1, trunc(2 radius) of them. Here the row kernel comes first.
void make_box_kernel(Kernel& row, Kernel& column, double radius_x, double radius_y);

}  // namespace common

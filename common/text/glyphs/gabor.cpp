#include "common/text/glyphs/gabor.h"

#include <cmath>

#include "common/image/point.h"

namespace common {
namespace {

constexpr double coarse_turn = 6.283;

enum class Parity { odd, even };

template <class Scale>
auto sampled(const GaborWave& wave, Parity parity, Scale scale)
{
    const int reach = truncated(wave.extent * wave.sigma);
    const double variance = wave.sigma * wave.sigma;
    const double sine = std::sin(wave.theta), cosine = std::cos(wave.theta);

    std::vector<std::vector<decltype(scale(0.0))>> kernel;
    for (int row = -reach; row <= reach; ++row) {
        kernel.emplace_back();
        for (int column = -reach; column <= reach; ++column) {
            const double x = column, y = row;
            const double envelope = fast_exp(-0.5 * (x * x / variance + y * y / variance));
            const double phase = coarse_turn * (x * sine * wave.frequency + y * cosine * wave.frequency);
            kernel.back().push_back(
                scale((parity == Parity::odd ? -std::sin(phase) : std::cos(phase)) * envelope));
        }
    }
    return kernel;
}

Kernel normalised(const GaborWave& wave, Parity parity)
{
    return sampled(wave, parity,
                   [&](double value) { return value / (wave.sigma * coarse_turn * wave.sigma); });
}

int32_t in_256ths(double value)
{
    return truncated(value * 256);
}

}  // namespace

Kernel gabor_kernel_odd(const GaborWave& wave)
{
    return normalised(wave, Parity::odd);
}

Kernel gabor_kernel_even(const GaborWave& wave)
{
    return normalised(wave, Parity::even);
}

std::vector<std::vector<int32_t>> gabor_kernel_odd_int(const GaborWave& wave)
{
    return sampled(wave, Parity::odd, in_256ths);
}

std::vector<std::vector<int32_t>> gabor_kernel_even_int(const GaborWave& wave)
{
    return sampled(wave, Parity::even, in_256ths);
}

}  // namespace common

#include "common/image/filters/matrix_filters.h"

#include "common/image/filters/convolution.h"
#include "common/image/util/random.h"

namespace common {
namespace {

constexpr int max_random_weight = 1000;

/// Blurs `source` inside a white margin with each of `kernels` in turn. A kernel's rows run along x.
SharedImage blurred(const Image& source, int margin_x, int margin_y, std::initializer_list<Kernel> kernels)
{
    const BasicImage canvas = grey_with_margin(source, margin_x, margin_y);
    Matrix columns(canvas.width(), std::vector<double>(canvas.height()));
    for_each_position(canvas.bounds(), [&](int x, int y) { columns[x][y] = canvas.get_pixel(x, y); });
    for (const Kernel& kernel : kernels) convolve_matrix(columns, columns, kernel);
    return share(generated_image(format_of(source).as(ImageType::grey), [&](int x, int y) {
        return static_cast<uint32_t>(std::min(columns[x + margin_x][y + margin_y], 255.0));
    }));
}

Kernel random_kernel(int size, int seed)
{
    RandomRange random(0, max_random_weight, seed);
    Kernel kernel(size, std::vector<double>(size));
    double total = 0;
    for (std::vector<double>& row : kernel) {
        for (double& weight : row) total += weight = random.draw();
    }
    if (total == 0) total = kernel[0][0] = 1;
    for (std::vector<double>& row : kernel) {
        for (double& weight : row) weight /= total;
    }
    return kernel;
}

/// Adds `weight` times `in`, read `shift` places further right, to `out`.
void add_shifted(std::vector<double>& out, const std::vector<double>& in, ptrdiff_t shift, double weight)
{
    const ptrdiff_t end = std::ssize(out) - std::max<ptrdiff_t>(shift, 0);
    for (ptrdiff_t x = std::max<ptrdiff_t>(-shift, 0); x < end; ++x) out[x] += weight * in[x + shift];
}

}  // namespace

void convolve_matrix(Matrix& out, const Matrix& in, Kernel kernel)
{
    throw_unless(is_rectangular(kernel), "convolve_matrix: the kernel must have rows of one length");
    throw_unless(in.empty() || is_rectangular(in),
                 "convolve_matrix: the matrix must have rows of one length");
    const ptrdiff_t rows = std::ssize(kernel), columns = std::ssize(kernel[0]);
    std::reverse(kernel.begin(), kernel.end());
    for (std::vector<double>& row : kernel) std::reverse(row.begin(), row.begin() + columns);

    Matrix result(in.size(), std::vector<double>(in.empty() ? 0 : in[0].size()));
    for (ptrdiff_t y = 0; y < std::ssize(in); ++y) {
        const ptrdiff_t top = y - rows / 2;
        for (ptrdiff_t a = std::max<ptrdiff_t>(-top, 0); a < std::min(rows, std::ssize(in) - top); ++a) {
            for (ptrdiff_t b = 0; b < columns; ++b) {
                add_shifted(result[y], in[top + a], b - columns / 2, kernel[a][b]);
            }
        }
    }
    out = std::move(result);
}

SharedImage gaussian_blur_to_grey_xy(const Image& source, double sigma_x, double sigma_y, int factor)
{
    Kernel along_x, along_y;
    make_gaussian_kernels(along_x, along_y, sigma_x, sigma_y, factor);
    return blurred(source, static_cast<int>(sigma_x + 1.0), static_cast<int>(sigma_y + 1.0),
                   {along_x, along_y});
}

SharedImage gaussian_blur_to_grey(const Image& source, double sigma)
{
    return gaussian_blur_to_grey_xy(source, sigma, sigma, usual_gaussian_factor);
}

SharedImage random_kernel_blur_to_grey(const Image& source, double size, int seed)
{
    throw_unless(size >= 0 && size <= max_filter_reach, "random_kernel_blur_to_grey: size is out of range");
    const int side = std::max(static_cast<int>(size), 1);
    return blurred(source, side + 1, side + 1, {random_kernel(side, seed)});
}

}  // namespace common

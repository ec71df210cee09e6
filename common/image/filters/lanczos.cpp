// A pass along the rows into doubles, then one down the columns, each clamped to 0..255. The kernel is
// stretched by the ratio of the sizes and centred on a whole source pixel, so one set of weights serves all
// along an axis. Where it overhangs the image, the part inside is scaled to sum to 1 again.
#include "common/image/filters/lanczos.h"

#include <cmath>
#include <numeric>
#include <span>

#include "common/image/point.h"

namespace common {
namespace {

/// Results depend on these very digits.
constexpr double pi = 3.14159265358978;

/// The weights of one output pixel, from source pixel `first` on.
struct Window {
    int first;
    std::span<const double> raw;
    double total;

    template <class Sample>
    double apply(const Sample* line, ptrdiff_t step) const
    {
        double sum = 0;
        for (ptrdiff_t i = 0; i < std::ssize(raw); ++i) sum += line[(first + i) * step] * (raw[i] / total);
        return sum > 0 ? std::min(sum, 255.0) : 0;
    }
};

class AxisFilter {
public:
    AxisFilter(int old_size, int new_size, int64_t reach)
        : old_size_(old_size), new_size_(new_size), reach_(reach), raw_(2 * reach + 1, 1.0)
    {
        double side = 0;
        for (int64_t t = 1; t <= reach; ++t) {
            const double u = t * new_size_ / old_size * pi, v = u * 0.5;
            side += raw_[reach - t] = raw_[reach + t] = std::sin(u) / u * std::sin(v) / v;
        }
        total_ = side + side + 1;
    }

    Window window(double index) const
    {
        const double start = index * old_size_ / new_size_, end = (index + 1) * old_size_ / new_size_;
        const int centre = truncated((end - start) * 0.5 + start);
        const int first = std::max<int64_t>(centre - reach_, 0);
        const int last = std::min<int64_t>(centre + reach_, old_size_ - 1);
        const auto raw = std::span(raw_).subspan(first - centre + reach_, last - first + 1);
        return {first, raw,
                raw.size() == raw_.size() ? total_ : std::accumulate(raw.begin(), raw.end(), 0.0)};
    }

private:
    int old_size_;
    double new_size_;
    int64_t reach_;
    std::vector<double> raw_;
    double total_;
};

}  // namespace

SharedImage resize_lanczos2_to_grey(const Image& grey, int new_width, int new_height)
{
    throw_unless(grey.type() == ImageType::grey && !grey.bounds().empty(),
                 "resize_lanczos2_to_grey: the source must be grey and not empty");
    throw_unless(new_width > 0 && new_height > 0, "resize_lanczos2_to_grey: the new size must be positive");
    BasicImage result = BasicImage::uninitialised(format_of(grey).sized(new_height, new_width));
    const int64_t reach = int64_t{2} * grey.width() / new_width;

    const AxisFilter along_x(grey.width(), new_width, reach);
    std::vector<double> narrowed(size_t{1} * new_width * grey.height());
    // Rows are taken bytes_per_line apart from the first, whatever the class's own row addressing.
    const uint8_t* first_row = grey.row(0);
    double* out = narrowed.data();
    for_each_position({0, new_width, 0, grey.height()}, [&](int x, int y) {
        *out++ = along_x.window(x).apply(first_row + ptrdiff_t{y} * grey.bytes_per_line(), 1);
    });

    const AxisFilter along_y(grey.height(), new_height, reach);
    generate_pixels(
        result, [&](int x, int y) { return truncated(along_y.window(y).apply(&narrowed[x], new_width)); });
    return share(std::move(result));
}

}  // namespace common

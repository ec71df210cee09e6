// In general a row is turned into ink once for each kernel row, and weighed in double precision, many pixels
// side by side.
//
// A column kernel truncates after every tap, so each tap takes away a whole number that depends on its
// pixel's ink alone. A 16-bit fraction gives the same 256 numbers, because fractions with denominators below
// 256 lie more than 1 / 65536 apart. That is checked for each weight, and the sums are then taken in
// integers.
#include "common/image/filters/convolution.h"

#include <cmath>
#include <optional>

#include "common/image/filters/convolution_rows.h"

namespace common {
namespace {

using talmir::ConstGrey;
using talmir::Grey;

/// Whether the fraction takes from any grey what `weight` does. What a subtraction loses to rounding grows
/// with its result, so the lightest grey stands for all.
bool same_effect(double weight, int spared)
{
    for (int ink = 0; ink <= 255; ++ink) {
        const int taken = ink - (ink * spared >> 16);
        if (std::ceil(ink * weight) != taken || static_cast<int>(255 - ink * weight) != 255 - taken) {
            return false;
        }
    }
    return true;
}

std::optional<uint16_t> spared_share(double weight)
{
    if (!(weight > 0 && weight <= 1)) return std::nullopt;
    const int below = static_cast<int>((1 - weight) * 65536);
    for (const int spared : {below, below + 1}) {
        if (spared <= UINT16_MAX && same_effect(weight, spared)) return spared;
    }
    return std::nullopt;
}

/// The fractions of a column kernel; none unless every weight has one.
std::vector<uint16_t> spared_shares(const Kernel& kernel)
{
    if (kernel[0].size() != 1 || kernel.size() > max_ink_taps) return {};
    std::vector<uint16_t> shares;
    for (const std::vector<double>& row : kernel) {
        const std::optional<uint16_t> share = spared_share(row[0]);
        if (!share) return {};
        shares.push_back(*share);
    }
    return shares;
}

/// Calls `visit(kernel row, source row)` for each kernel row that lies on the image when centred on row `y`.
template <class Visit>
void for_each_kernel_row(ConstGrey source, int kernel_rows, int y, Visit visit)
{
    const int top = y - kernel_rows / 2;
    for (int a = std::max(-top, 0); a < kernel_rows && top + a < source.height; ++a) {
        visit(a, source.row(top + a));
    }
}

void convolve_in_integers(ConstGrey source, Grey target, const std::vector<uint16_t>& shares, uint8_t fill)
{
    InkTap taps[max_ink_taps];
    for (int y = 0; y < source.height; ++y) {
        size_t count = 0;
        for_each_kernel_row(source, shares.size(), y, [&](int a, const uint8_t* row) {
            taps[count++] = {row, shares[a]};
        });
        subtract_taps({taps, count}, fill, source.width, target.row(y));
    }
}

void convolve_in_doubles(ConstGrey source, Grey target, const Kernel& kernel, uint8_t fill)
{
    const size_t columns = kernel[0].size();
    std::vector<double> ink(source.width + columns + ink_block);
    for (int y = 0; y < source.height; ++y) {
        std::fill_n(target.row(y), source.width, fill);
        for_each_kernel_row(source, kernel.size(), y, [&](int a, const uint8_t* row) {
            ink_of_row(row, source.width, &ink[columns / 2]);
            subtract_weighted_ink(ink.data(), {kernel[a].data(), columns}, source.width, target.row(y));
        });
    }
}

}  // namespace

void convolve_with_kernel(const Image& source, Image& target, const Kernel& kernel, int fill)
{
    throw_unless(both_are(ImageType::grey, source, target),
                 "convolve_with_kernel: source and target must be grey");
    throw_unless(target.bounds().contains(source.bounds()), "convolve_with_kernel: the target is too small");
    throw_unless(is_rectangular(kernel), "convolve_with_kernel: the kernel must have rows of one length");
    if (source.bounds().empty()) return;

    const std::vector<uint16_t> shares = spared_shares(kernel);
    if (shares.empty()) {
        convolve_in_doubles(source.grey(), target.grey(), kernel, static_cast<uint8_t>(fill));
    } else {
        convolve_in_integers(source.grey(), target.grey(), shares, static_cast<uint8_t>(fill));
    }
}

BasicImage grey_with_margin(const Image& source, int margin_x, int margin_y)
{
    const int64_t height = source.height() + int64_t{2} * margin_y,
                  width = source.width() + int64_t{2} * margin_x;
    throw_unless(std::max(height, width) <= INT32_MAX, no_memory::constructing);
    BasicImage canvas = BasicImage::uninitialised(format_of(source).sized(height, width).as(ImageType::grey));
    canvas.fill_white();
    const bool grey = source.type() == ImageType::grey;
    for_each_position(source.bounds(), [&](int x, int y) {
        const uint32_t value = source.get_pixel(x, y);
        canvas.set_pixel(x + margin_x, y + margin_y, grey ? value : value == 0 ? 255 : 0);
    });
    return canvas;
}

SharedImage box_blur_to_grey(const Image& source, double radius_x, double radius_y)
{
    Kernel row, column;
    make_box_kernel(row, column, radius_x, radius_y);
    const int margin_x = static_cast<int>(radius_x + 1.0), margin_y = static_cast<int>(radius_y + 1.0);
    BasicImage canvas = grey_with_margin(source, margin_x, margin_y);
    BasicImage scratch = BasicImage::uninitialised(format_of(canvas));
    convolve_with_kernel(canvas, scratch, row, 255);
    convolve_with_kernel(scratch, canvas, column, 255);
    scratch.free_image_buffer();

    BasicImage result = BasicImage::uninitialised(format_of(source).as(ImageType::grey));
    copy_rows(canvas.grey().part({margin_x, margin_x + source.width(), margin_y, margin_y + source.height()}),
              result.grey());
    return share(std::move(result));
}

}  // namespace common

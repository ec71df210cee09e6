// Scenarios of scaling, rotation by any angle and perspective.
#include <cmath>

#include "tests/scenarios/scenarios.h"

namespace talmir::test {
namespace {

// Keeps an export together with the depth it works on, so that one `pick` chooses both and they
// can't fall out of step.
template <class Function>
struct Scaler {
    Function function;
    int bits_per_pixel;
};

/// Often one of the ratios that are scaled in integers.
int scaled(Trial& trial, int extent, int otherwise)
{
    // An extent of 100 becomes 50, 100, 133, 150 or 200 for 3, 6, 8, 9 or 12 sixths. A 0 takes the
    // other size instead, up to 200. The product is taken in 64 bits so that it can't overflow.
    const int sixths = trial.pick({0, 0, 3, 6, 8, 9, 12});
    return sixths ? static_cast<int>(int64_t{extent} * sixths / 6) : std::min(otherwise, 200);
}

// `threads` is empty for the plain exports and holds one count for the others, so the same body
// serves both signatures.
template <class Function, class... Threads>
void run_scaler(Trial& trial, Scaler<Function> scaler, Threads... threads)
{
    const Rows rows = scaler.bits_per_pixel == 1 ? Rows::loose_words : Rows::loose;
    const Image src = trial.page(trial.size(), scaler.bits_per_pixel, rows);
    Size size = trial.size();
    // Height and width are scaled by ratios drawn apart, so the picture may be stretched one way
    // and shrunk the other.
    if (trial.chance(80)) {
        size = {scaled(trial, src.height, size.height), scaled(trial, src.width, size.width)};
    }
    const Image dst = trial.blank(size, scaler.bits_per_pixel, rows);
    trial.call(scaler.function, src.data, src.height, src.width, src.stride, dst.data, dst.height, dst.width,
               dst.stride, threads...);
}

double any_angle(Trial& trial)
{
    // These values are returned as they are. The angles below stay strictly between -360 and 360,
    // since at most 270 is joined by less than 90, so a full turn comes only from here.
    if (trial.misbehaves()) return trial.pick<double>({NAN, INFINITY, 360, -360, 1e300});
    const double right_angle = 90 * trial.between(-3, 3);
    // The tiny offsets probe angles beside a right angle. 1e-300 survives only next to 0, as a
    // double rounds 90 + 1e-300 to 90, while -1e-9 still shows at 270. The last entry reaches
    // about 89.9 either way.
    return right_angle + trial.pick({0.0, 1e-300, -1e-9, 45.0, trial.between(-8000, 8000) / 89.0});
}

Size rotated_size(Trial& trial, double angle, const Image& src)
{
    const auto [height, width] = trial.ask(rotate_image_dim, angle, src.height, src.width);
    // A result of more than 1,048,576 pixels, such as 2000 x 1000, gives way to a size of the
    // trial's own, which bounds the buffer. The product is taken in 64 bits, for in 32 it could
    // wrap and pass the test.
    if (trial.chance(20) || uint64_t{height} * width > 1 << 20) return trial.size();
    return {static_cast<int>(height), static_cast<int>(width)};
}

}  // namespace

void scale(Trial& trial)
{
    using Plain = Scaler<decltype(&bicubic_grey)>;
    // Each export here must have the signature of `bicubic_grey`, from which `Plain` takes its
    // type.
    run_scaler(trial, trial.pick<Plain>({{bicubic_grey, 8},
                                         {bilinear_grey, 8},
                                         {bicubic_bitonal, 1},
                                         {bilinear_bitonal, 1},
                                         {bicubic_rgb, 24},
                                         {bilinear_rgb, 24},
                                         {bicubic_rgb_o, 24}}));
}

void scale_on_threads(Trial& trial)
{
    using Threaded = Scaler<decltype(&bicubic_grey_with_threads)>;
    const auto scaler = trial.pick<Threaded>({{bicubic_grey_with_threads, 8},
                                              {bicubic_bitonal_with_threads, 1},
                                              {bicubic_rgb_with_threads, 24},
                                              {bicubic_rgb_o_with_threads, 24}});
    run_scaler(trial, scaler, trial.threads());
}

void rotate_bitonal_freely(Trial& trial)
{
    const double angle = any_angle(trial);
    const Rows rows = trial.pick({Rows::words, Rows::loose_words});
    const Image src = trial.page(trial.size(), 1, rows);
    // The size is worked out from the same angle and source as the call below, so that the result
    // usually fits its buffer.
    const Image dst = trial.blank(rotated_size(trial, angle, src), 1, rows);
    trial.call(rotate_bitonal, angle, src.data, src.height, src.width, src.stride, dst.data, dst.height,
               dst.width, dst.stride);
}

void rotate_colour_freely(Trial& trial)
{
    const double angle = any_angle(trial);
    // The same number sets the depth of both images and the length of the small buffer passed to
    // the call, so the three agree even when it is an odd one.
    const int bytes = trial.misbehaves() ? trial.between(2, 6) : trial.pick({1, 3, 4});
    const Image src = trial.page(trial.size(), 8 * bytes, Rows::loose);
    const Image dst = trial.blank(rotated_size(trial, angle, src), 8 * bytes, Rows::loose);
    trial.call(rotate_color, angle, bytes, trial.buffer(bytes), src.data, src.height, src.width, src.stride,
               dst.data, dst.height, dst.width, dst.stride);
}

void straighten_perspective(Trial& trial)
{
    const Image src = trial.page(trial.size(), 24, Rows::packed);
    const Image dst = trial.blank(trial.size(), 24, Rows::packed);
    // Pairs of x and y, clockwise from the top left corner.
    std::array<int32_t, 8> corners{0, 0, src.width, 0, src.width, src.height, 0, src.height};
    // The corners stay put, shake a little or move by up to a third of the shorter side: 66 for
    // 300 x 200.
    const int reach = trial.pick({0, 2, std::min(src.height, src.width) / 3});
    for (int32_t& coordinate : corners) {
        // `setting` may return values at the limits of its type, so the sum is taken in 64 bits
        // and then cut back to 32.
        coordinate = static_cast<int32_t>(int64_t{coordinate} + trial.setting<int32_t>(-reach, reach));
    }
    // The parameters refer to the elements of `corners`, so what `check_points_order` writes
    // through the pointers is what the later calls read. The coordinates are noted after it, so
    // its effect counts in the outcome.
    const auto straighten = [&](auto&... xy) {
        if (trial.chance(50)) trial.call(check_points_order, &xy...);
        trial.note(xy...);
        trial.ask(give_appropriate_height_and_width, xy...);
        trial.call(perspective_transformation_color, src.data, dst.data, src.width, src.height, dst.width,
                   dst.height, xy...);
    };
    std::apply(straighten, corners);
}

}  // namespace talmir::test

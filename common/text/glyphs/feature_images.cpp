#include "common/text/glyphs/feature_images.h"

#include <cmath>

#include "common/image/point.h"

namespace common {
namespace {

// Results are truncated, so they depend on the very digits of these.
constexpr double radians_per_degree = 0.01745329252, degrees_per_radian = 57.295779;
constexpr double radians_per_step = 0.024543692606171875, steps_per_radian = 40.74366543152252;
constexpr double full_turn = 6.28318530718;

constexpr double white = 255;
constexpr int32_t no_angle = -1;

struct Gradient {
    int x, y;
};

/// Reads the pixel values of any image, those of a grey one straight from its rows.
class PixelReader {
public:
    explicit PixelReader(const Image& image)
        : image_(image), grey_(image.type() == ImageType::grey ? image.grey() : talmir::ConstGrey{})
    {}

    int operator()(int x, int y) const
    {
        return grey_.data ? grey_.row(y)[x] : static_cast<int>(image_.get_pixel(x, y));
    }

    Gradient forward_difference(int x, int y) const
    {
        const PixelReader& at = *this;
        return {at(x + 1, y) - at(x, y), at(x, y + 1) - at(x, y)};
    }

    Gradient central_difference(int x, int y) const
    {
        const PixelReader& at = *this;
        return {at(x + 1, y) - at(x - 1, y), at(x, y + 1) - at(x, y - 1)};
    }

private:
    const Image& image_;
    talmir::ConstGrey grey_;
};

PixelReader second_input(const Image& second, const Image& first)
{
    throw_unless(second.bounds().contains(first.bounds()), "the second image is smaller than the first");
    return PixelReader(second);
}

/// Is 0 outside `area`.
template <class ValueAt>
SharedImage grey_image_of(const Image& model, talmir::Rect area, ValueAt value_at)
{
    BasicImage image(format_of(model).as(ImageType::grey));
    const talmir::Grey pixels = image.grey();
    for_each_position(
        area, [&](int x, int y) { pixels.row(y)[x] = static_cast<uint8_t>(truncated(value_at(x, y))); });
    return share(std::move(image));
}

struct Direction {
    explicit Direction(double degrees)
        : cosine(std::cos(degrees * radians_per_degree)), sine(std::sin(degrees * radians_per_degree))
    {}

    /// The part of `gradient` that points this way, on a scale on which `steepest` is white.
    double relief(Gradient gradient, double steepest) const
    {
        return std::max(gradient.x * cosine + gradient.y * sine, 0.0) * white / steepest;
    }

    double cosine, sine;
};

int angle_in_degrees(Gradient gradient)
{
    if (gradient.x == 0) return gradient.y == 0 ? no_angle : gradient.y < 0 ? 270 : 90;
    const int angle = truncated(std::atan(static_cast<double>(gradient.y) / gradient.x) * degrees_per_radian);
    return angle < 0 ? angle + 360 : angle;
}

}  // namespace

SharedImage emboss_image(const Image& image, double degrees)
{
    const PixelReader pixels(image);
    const Direction direction(degrees);
    const double steepest = std::abs(direction.cosine) * white + std::abs(direction.sine) * white;
    return grey_image_of(image, {0, image.width() - 1, 0, image.height() - 1}, [&](int x, int y) {
        return direction.relief(pixels.forward_difference(x, y), steepest);
    });
}

std::vector<SharedImage> directional_gradient_images(const Image& grey, int n)
{
    const PixelReader pixels(grey);
    std::vector<SharedImage> images;
    for (int k = 0; k < n; ++k) {
        const Direction direction(k * 360.0 / n);
        const double steepest = (std::abs(direction.sine) + std::abs(direction.cosine)) * white;
        images.push_back(grey_image_of(grey, grey.bounds().grown(-1), [&](int x, int y) {
            return direction.relief(pixels.central_difference(x, y), steepest);
        }));
    }
    return images;
}

void gradient_angle_map(const Image& image, std::vector<std::vector<int32_t>>& angles)
{
    angles.resize(image.width());
    for (std::vector<int32_t>& column : angles) column.resize(image.height(), no_angle);
    const PixelReader pixels(image);
    for_each_position(image.bounds().grown(-1), [&](int x, int y) {
        angles[x][y] = angle_in_degrees(pixels.central_difference(x, y));
    });
}

ImagePair gradient_to_polar(const Image& gx, const Image& gy, int offset)
{
    const PixelReader across(gx), down = second_input(gy, gx);
    const auto image_of = [&](auto measure) {
        return grey_image_of(gx, gx.bounds(), [&](int x, int y) {
            return measure(across(x, y) - offset, down(x, y) - offset);
        });
    };
    const auto magnitude = [](double a, double b) { return std::sqrt(a * a + b * b); };
    const auto angle = [](double a, double b) {
        const double radians = std::atan2(b, a);
        return (radians < 0 ? radians + full_turn : radians) * steps_per_radian;
    };
    return {image_of(magnitude), image_of(angle)};
}

ImagePair polar_to_gradient(const Image& magnitude, const Image& angle, int offset)
{
    const PixelReader length(magnitude), steps = second_input(angle, magnitude);
    const auto component = [&](auto project) {
        return grey_image_of(magnitude, magnitude.bounds(), [&](int x, int y) {
            return offset + project(steps(x, y) * radians_per_step) * length(x, y);
        });
    };
    return {component([](double radians) { return std::cos(radians); }),
            component([](double radians) { return std::sin(radians); })};
}

SharedImage subtract_images(const Image& a, const Image& b)
{
    const PixelReader minuend(a), subtrahend = second_input(b, a);
    return grey_image_of(a, a.bounds(),
                         [&](int x, int y) { return std::max(minuend(x, y) - subtrahend(x, y), 0); });
}

}  // namespace common

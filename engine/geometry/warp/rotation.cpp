/*
 * Picks the way a page is rotated and checks the arguments first. Angle 0 copies the rows, right
 * angles go to the exact turning routines, and any other angle becomes a fixed-point
 * `RotationMap`, which `resample_rotated` follows from destination back to source. Page sizes hold
 * the height first and count pixels, even where a view counts its width in bytes.
 */
#include "engine/geometry/warp/rotation.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/boundary.h"
#include "engine/geometry/warp/rotation_map.h"

namespace talmir {
namespace {

class Angle {
public:
    explicit Angle(double degrees) : degrees_(degrees) { require(std::abs(degrees) < 360); }

    bool is_zero() const { return degrees_ == 0; }
    double sine() const { return std::sin(radians()); }
    double cosine() const { return std::cos(radians()); }

    // Compares the degrees themselves, since the sine and cosine of right angles are not exact in
    // floating point. An angle such as 90.001 gives nothing and is resampled.
    std::optional<Turn> turn() const
    {
        if (degrees_ == 90 || degrees_ == -270) return Turn::clockwise;
        if (degrees_ == 270 || degrees_ == -90) return Turn::counter_clockwise;
        if (degrees_ == 180 || degrees_ == -180) return Turn::half;
        return std::nullopt;
    }

private:
    double radians() const { return std::numbers::pi * degrees_ / 180; }

    double degrees_;
};

PageSize size_of(ConstGrey bytes, int pixel_size)
{
    return {bytes.height, bytes.width / pixel_size};
}

PageSize turned(Turn turn, PageSize page)
{
    return turn == Turn::half ? page : PageSize{page.width, page.height};
}

/// The extent of the parallelogram that two sides span, given their parts along one axis.
int64_t extent(double a, double b)
{
    const auto [low, high] = std::minmax({0.0, a, b, a + b});
    return static_cast<int64_t>(high - low);
}

RotationMap map_between(Angle angle, PageSize src, PageSize dst)
{
    constexpr int one = 1 << place_bits;
    // A phase is 16384 / 16 = 1024 units, so adding 512 makes the later cut to four bits of
    // fraction round to the nearest phase.
    constexpr int half_a_phase = one / phases / 2;
    RotationMap map{static_cast<int>(angle.sine() * one),
                    static_cast<int>(angle.cosine() * one),
                    {src.width / 2 * one + half_a_phase, src.height / 2 * one + half_a_phase},
                    {0, static_cast<int>(src.width - 1), 0, static_cast<int>(src.height - 1)}};
    // Until here the origin holds the source's centre, so `at` counts from the middle. Stepping
    // back by half the destination then gives the place of its top left pixel.
    map.origin = map.at(static_cast<int>(-dst.width / 2), static_cast<int>(-dst.height / 2));
    return map;
}

/// Copies whole rows, padding included.
template <int Bits>
void copy_page(View<const uint8_t, Bits> src, View<uint8_t, Bits> dst)
{
    require(dst.bounds() == src.bounds() && dst.stride == src.stride);
    // The pointers of an empty page are not looked at, so they may be null.
    if (src.size_bytes() > 0) std::memmove(&checked(dst.data), &checked(src.data), src.size_bytes());
}

}  // namespace

PageSize rotated_page_size(double degrees, PageSize page)
{
    const Angle angle(degrees);
    if (angle.is_zero()) return page;
    if (const auto turn = angle.turn()) return turned(*turn, page);
    const double s = angle.sine(), c = angle.cosine();
    // A page 200 high and 100 wide at 30 degrees gets the height 50 + 173.2, cut to 223. Its width
    // spans -100 to 86.6, cut to 186.
    return {extent(page.width * s, page.height * c), extent(page.width * c, -page.height * s)};
}

void rotate_page(double degrees, ConstBitmap src, Bitmap dst)
{
    const Angle angle(degrees);
    const PageSize from{src.height, src.width}, to{dst.height, dst.width};
    if (angle.is_zero()) return copy_page(src, dst);

    // Rows without pixels are still cleared.
    require(dst.data != nullptr || dst.size_bytes() == 0);
    if (const auto turn = angle.turn()) {
        require(to == turned(*turn, from) && src.stride % 4 == 0);
        require(dst.stride == (turn == Turn::half ? src.stride : word_stride(dst.width)));
        return turn_bitmap(*turn, src, dst);
    }
    resample_rotated(map_between(angle, from, to), src, dst);
}

void turn_page(Turn turn, int pixel_size, ConstGrey src, Grey dst)
{
    require(size_of(dst, pixel_size) == turned(turn, size_of(src, pixel_size)));
    rotate_bytes_orthogonal(turn, pixel_size, src, dst);
}

void rotate_page(double degrees, int pixel_size, const uint8_t* background, ConstGrey src, Grey dst)
{
    const Angle angle(degrees);
    if (angle.is_zero()) return copy_page(src, dst);
    if (const auto turn = angle.turn()) return turn_page(*turn, pixel_size, src, dst);

    require(pixel_size == 1 || pixel_size == 3 || pixel_size == 4);
    // Returns before `background` is checked, so an empty destination needs none.
    if (dst.empty()) return;
    const RotationMap map = map_between(angle, size_of(src, pixel_size), size_of(dst, pixel_size));
    resample_rotated(map, pixel_size, &checked(background), src, dst);
}

}  // namespace talmir

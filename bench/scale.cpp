// Scaling, rotation by any angle and perspective.
#include "bench/harness.h"

namespace talmir::bench {
namespace {

// The trailing pack lets one body serve both kinds of export: with no extra argument the call ends
// at dst.stride, and with a 4 the thread count follows it.
template <class Scaler, int Bits, class... Threads>
void scale(benchmark::State& state, Scaler scaler, const Plane<Bits>& src, int percent, Threads... threads)
{
    // Multiplies before it divides, because 70 / 100 alone would be 0 in integers. The result is
    // rounded down: 70 percent of 1111 is 77770 / 100 = 777.
    const Plane<Bits> dst(src.height * percent / 100, src.width * percent / 100);
    measure(state, [&] {
        return scaler(src.data, src.height, src.width, src.stride, dst.data, dst.height, dst.width,
                      dst.stride, threads...);
    });
}

template <int Bits>
void rotate(benchmark::State& state, const Plane<Bits>& src)
{
    constexpr double angle = 30;
    // Three entries, one for each byte of the widest pixel used here; a grey page passes a pixel
    // size of 1.
    constexpr uint8_t white[] = {255, 255, 255};
    uint32_t height = 0, width = 0;
    // `dst` is sized from this answer, so the angle must be the one that the timed call uses.
    rotate_image_dim(angle, src.height, src.width, &height, &width);
    const Plane<Bits> dst(height, width);
    measure(state, [&] {
        // Both branches are compiled for every `Bits`, and the constant condition picks one. For a
        // bitonal page the other would pass Bits / 8 = 0 as its pixel size, but it never runs.
        return Bits == 1 ? rotate_bitonal(angle, src.data, src.height, src.width, src.stride, dst.data,
                                          dst.height, dst.width, dst.stride)
                         : rotate_color(angle, Bits / 8, white, src.data, src.height, src.width, src.stride,
                                        dst.data, dst.height, dst.width, dst.stride);
    });
}

TALMIR_BENCHMARK(scale, bicubic_200)
{
    scale(state, bicubic_grey, grey_page(), 200);
}

TALMIR_BENCHMARK(scale, bicubic_200_4_threads)
{
    scale(state, bicubic_grey_with_threads, grey_page(), 200, 4);
}

TALMIR_BENCHMARK(scale, bicubic_70)
{
    scale(state, bicubic_grey, grey_page(), 70);
}

TALMIR_BENCHMARK(scale, bicubic_70_4_threads)
{
    scale(state, bicubic_grey_with_threads, grey_page(), 70, 4);
}

TALMIR_BENCHMARK(scale, bicubic_rgb_150)
{
    scale(state, bicubic_rgb, rgb_page(), 150);
}

TALMIR_BENCHMARK(scale, bicubic_rgb_150_4_threads)
{
    scale(state, bicubic_rgb_with_threads, rgb_page(), 150, 4);
}

TALMIR_BENCHMARK(scale, bicubic_bitonal_200)
{
    scale(state, bicubic_bitonal, bitonal_page(), 200);
}

TALMIR_BENCHMARK(scale, bilinear_150)
{
    scale(state, bilinear_grey, grey_page(), 150);
}

TALMIR_BENCHMARK(warp, rotate_bitonal)
{
    rotate(state, bitonal_page());
}

TALMIR_BENCHMARK(warp, rotate_noise)
{
    rotate(state, noise_page(50));
}

TALMIR_BENCHMARK(warp, rotate_grey)
{
    rotate(state, grey_page());
}

TALMIR_BENCHMARK(warp, rotate_rgb)
{
    rotate(state, rgb_page());
}

TALMIR_BENCHMARK(warp, perspective)
{
    const int h = rgb_page().height, w = rgb_page().width;
    const RgbPlane src(h, w), dst(h, w);
    const auto straighten = [&] {
        // Takes widths before heights, unlike the scaling calls above. The last eight numbers are
        // x, y pairs for the corners of a slanted quadrilateral just inside the page, clockwise
        // from the top left: (120, 60), (w - 40, 150), (w - 90, h - 30) and (20, h - 110).
        return perspective_transformation_color(src.data, dst.data, w, h, w, h, 120, 60, w - 40, 150, w - 90,
                                                h - 30, 20, h - 110);
    };
    // `src` starts out unfilled and is passed as writable memory, so the page is copied into it
    // before each run, the first included.
    measure(state, straighten, [&] { copy_rows(rgb_page().view(), src.view()); });
}

}  // namespace
}  // namespace talmir::bench

// Skew detection, deskew and rotation by right angles.
#include <vector>

#include "bench/harness.h"

namespace talmir::bench {
namespace {

TALMIR_BENCHMARK(skew, bitonal)
{
    const BitPlane& page = bitonal_page();
    int32_t angle, denominator, height, width;
    // The shared page goes in without a copy or a restore, so this pattern suits only calls that
    // leave their input as it was.
    measure(state, [&] {
        return skbitmap_mem(page.data, page.height, page.width, page.stride, &angle, &denominator, &height,
                            &width);
    });
}

template <int Bits>
void detect_through_reader(benchmark::State& state, const Plane<Bits>& page, int32_t type)
{
    // The reader below captures nothing, so that it can become a plain function pointer; the page
    // and the current row reach it through the context pointer instead.
    struct Cursor {
        const Plane<Bits>& page;
        int y;
    } cursor{page, 0};
    const auto reader = [](void* context, int32_t flag, uint8_t* row, int32_t) {
        Cursor& at = *static_cast<Cursor*>(context);
        // The cursor outlives each call, so a zero flag is what brings it back to row 0 for the
        // next one.
        at.y = flag == 0 ? 0 : at.y + 1;
        std::copy_n(at.page.row(at.y), at.page.row_bytes(), row);
        return 0;
    };
    int32_t angle, denominator;
    measure(state, [&] {
        return sk_color_mem(reader, &cursor, type, page.height, page.width, &angle, &denominator);
    });
}

TALMIR_BENCHMARK(skew, grey)
{
    detect_through_reader(state, grey_page(), 1);
}

TALMIR_BENCHMARK(skew, rgb)
{
    detect_through_reader(state, rgb_page(), 3);
}

void deskew_bitmap(benchmark::State& state, ConstBitmap page, int slope)
{
    int32_t height, width;
    // The output size comes from the library for the same slope and 512 that the timed call gets.
    // Change them in both places, or `dst` no longer fits the result.
    skrotbmp_dim(slope, 512, page.height, page.width, &height, &width);
    const BitPlane dst(height, width);
    measure(state, [&] {
        return skrotbmp_mem(slope, 512, page.data, page.height, page.width, page.stride, dst.data, height,
                            width, dst.stride, nullptr);
    });
}

TALMIR_BENCHMARK(deskew, runs_text)
{
    deskew_bitmap(state, bitonal_page(), 12);
}

TALMIR_BENCHMARK(deskew, runs_noise)
{
    deskew_bitmap(state, noise_page(50), 12);
}

TALMIR_BENCHMARK(deskew, shear_text)
{
    // Differs from runs_text only in the slope, 48 instead of 12.
    deskew_bitmap(state, bitonal_page(), 48);
}

TALMIR_BENCHMARK(deskew, shear_noise)
{
    deskew_bitmap(state, noise_page(50), 48);
}

// Deskews in place: the call gets one pixel pointer with both the old and the new size, so
// `buffer` has the new size but holds the source page at the start of each run.
template <int Bits>
void deskew_pixels(benchmark::State& state, const Plane<Bits>& page, int slope)
{
    int32_t height, width;
    skrotdim(slope, 512, page.height, page.width, &height, &width);
    const Plane<Bits> buffer(height, width);
    measure(
        state,
        [&] {
            return skrotimg_mem(slope, 512, Bits / 8, buffer.data, page.height, page.width, height, width,
                                nullptr);
        },
        [&] { std::copy_n(page.data, page.size_bytes(), buffer.data); });
}

TALMIR_BENCHMARK(deskew, rgb_two_shears)
{
    deskew_pixels(state, rgb_page(), 12);
}

TALMIR_BENCHMARK(deskew, rgb_three_shears)
{
    deskew_pixels(state, rgb_page(), 96);
}

TALMIR_BENCHMARK(deskew, grey_three_shears)
{
    deskew_pixels(state, grey_page(), 96);
}

void turn_bitmap(benchmark::State& state, int32_t mode)
{
    const BitPlane& page = bitonal_page();
    // Room for a quarter turn, whose rows are page.height pixels long and number at most
    // page.stride * 8, the pixels in a source row with its padding. A half turn needs page.height
    // rows of page.stride bytes, which fits as well, since word_stride(page.height) * 8 is at
    // least page.height.
    std::vector<uint8_t> dst(word_stride(page.height) * page.stride * 8);
    int32_t stride;
    measure(state, [&] {
        return qim_rotate_bitmap(mode, page.data, page.height, page.width, page.stride, dst.data(),
                                 dst.size(), &stride);
    });
}

TALMIR_BENCHMARK(turn, bitonal_quarter)
{
    turn_bitmap(state, 3);
}

TALMIR_BENCHMARK(turn, bitonal_half)
{
    turn_bitmap(state, 2);
}

template <int Bits>
void turn_pixels(benchmark::State& state, const Plane<Bits>& page, int32_t mode)
{
    // A right-angle turn keeps the number of pixels, so the page's own byte count suffices whether
    // or not the sides swap: 20 x 30 RGB pixels take 1800 bytes either way.
    std::vector<uint8_t> dst(page.size_bytes());
    int32_t height, width;
    measure(state, [&] {
        return qim_rotate_color(mode, Bits / 8, page.data, page.height, page.width, dst.data(), &height,
                                &width);
    });
}

TALMIR_BENCHMARK(turn, grey_quarter)
{
    turn_pixels(state, grey_page(), 3);
}

TALMIR_BENCHMARK(turn, rgb_quarter)
{
    turn_pixels(state, rgb_page(), 3);
}

TALMIR_BENCHMARK(turn, rgb_half)
{
    turn_pixels(state, rgb_page(), 2);
}

}  // namespace
}  // namespace talmir::bench

/*
 * Times whole binarisation calls, from handle setup to release, on pages that the engine pulls row
 * by row through a callback. Each benchmark picks a run function, a page and, if it needs
 * settings, a function that applies them. measure_run then joins these to one reader and one
 * output bitmap, which the iterations share. Besides the shared grey and RGB pages, page_of builds
 * synthetic noise and halftones of the same size.
 */
#include <cmath>

#include "bench/harness.h"
#include "tests/support/random.h"

namespace talmir::bench {
namespace {

struct Reader {
    ConstGrey bytes;
    int row = 0;

    // A zero `next` goes back to the first row and any other value steps on by one, so one Reader
    // serves iteration after iteration with no reset. Rows can only be taken in order, and no more
    // of them than the page has.
    static int32_t read(void* image, int32_t next, uint8_t* line)
    {
        Reader& reader = *static_cast<Reader*>(image);
        reader.row = next ? reader.row + 1 : 0;
        std::memcpy(line, reader.bytes.row(reader.row), reader.bytes.width);
        return 0;
    }
};

/// Times `run` on a fresh handle that `configure` has set up.
template <int Bits>
void measure_run(benchmark::State& state, decltype(&bi_gradl_do) run, const Plane<Bits>& page,
                 void (*configure)(bi_handle*) = nullptr)
{
    // The page is viewed as bytes whatever its format, so the reader's width is a row's byte
    // count: an RGB row of 100 pixels is 300 wide here. That lets read copy a row without knowing
    // `Bits`.
    Reader reader{{page.data, page.height, static_cast<int>(page.row_bytes()), page.stride}};
    const BitPlane bitmap(page.height, page.width);
    measure(state, [&] {
        bi_handle* handle = bi_setup(Reader::read);
        if (configure) configure(handle);
        // The status is held back so that the handle is released on failure too.
        const int status =
            run(handle, &reader, Bits / 8, page.width, 0, page.width, 0, page.height, bitmap.data);
        bi_upset(handle);
        return status;
    });
}

template <class Tone>
GreyPlane page_of(Tone tone)
{
    GreyPlane page(grey_page().height, grey_page().width);
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) page.row(y)[x] = static_cast<uint8_t>(tone(x, y));
    }
    return page;
}

GreyPlane grey_noise()
{
    test::Random random(1);
    return page_of([&](int, int) { return random.byte(); });
}

GreyPlane halftone(double period)
{
    const auto wave = [&](int i) { return std::sin(6.28 * i / period); };
    // Each wave lies within -1 and 1, so the tones lie between 128 - 120 = 8 and 128 + 120 = 248
    // and fit a byte without clamping.
    return page_of([&](int x, int y) { return y == 0 ? 255 : 128 + 60 * (wave(x) + wave(y)); });
}

void undither(bi_handle* handle)
{
    bi_set_smooth(handle, 248);
    bi_set_undithering(handle, 1);
}

TALMIR_BENCHMARK(binarise, otsu)
{
    measure_run(state, bi_thresh_do, grey_page(), [](bi_handle* handle) { bi_set_thresh(handle, 0); });
}

TALMIR_BENCHMARK(binarise, gradient)
{
    measure_run(state, bi_gradl_do, grey_page());
}

TALMIR_BENCHMARK(binarise, gradient_4_threads)
{
    measure_run(state, bi_gradl_do, grey_page(), [](bi_handle* handle) { bi_set_nb_threads(handle, 4); });
}

TALMIR_BENCHMARK(binarise, gradient_rgb)
{
    measure_run(state, bi_gradl_do, rgb_page());
}

TALMIR_BENCHMARK(binarise, gradient_fill_mean)
{
    measure_run(state, bi_gradl_do, grey_page(), [](bi_handle* handle) {
        bi_set_fill_mean(handle, 1);
        bi_set_brightness(handle, 128);
    });
}

TALMIR_BENCHMARK(binarise, gradient_noise)
{
    measure_run(state, bi_gradl_do, grey_noise());
}

TALMIR_BENCHMARK(binarise, edge_block)
{
    measure_run(state, bi_gradl_do_sobel, grey_page());
}

TALMIR_BENCHMARK(binarise, edge_block_noise)
{
    measure_run(state, bi_gradl_do_sobel, grey_noise());
}

TALMIR_BENCHMARK(binarise, undither)
{
    measure_run(state, bi_gradl_do, grey_page(), undither);
}

TALMIR_BENCHMARK(binarise, undither_fine_screen)
{
    measure_run(state, bi_gradl_do, halftone(4.2), undither);
}

TALMIR_BENCHMARK(binarise, undither_coarse_screen)
{
    measure_run(state, bi_gradl_do, halftone(8.2), undither);
}

}  // namespace
}  // namespace talmir::bench

// Clean-up and cropping. What works on runs is also measured on noise and on a halftone, which have many
// times the runs of a text page.
#include "bench/harness.h"

namespace talmir::bench {
namespace {

/// A checkerboard of 2 x 2 dots, which is one component full of holes.
BitPlane halftone_page()
{
    // Black pairs stand at one offset in rows 0 and 1 and move by two pixels in rows 2 and 3,
    // because `y & 2` flips every second row. The dots therefore touch only at their corners.
    BitPlane page(bitonal_page().height, bitonal_page().width);
    for (int y = 0; y < page.height; ++y) fill_rows(page.rows(y, y + 1), y & 2 ? 0x33 : 0xCC);
    return page;
}

// Measures a call that changes its page. The shared pages outlive the benchmark and serve others,
// so `call` gets a private copy. That copy is restored before each run; otherwise the second run
// would time a page that the first had already cleaned.
template <int Bits, class Call>
void measure_in_place(benchmark::State& state, const Plane<Bits>& original, Call call)
{
    const auto page = Plane<Bits>::copy_of(original);
    measure(
        state, [&] { return call(page); }, [&] { copy_rows(original, page); });
}

// Like the wrappers below, this spreads a Bitmap into the separate arguments of the export and
// passes its status on, so that measure_in_place can call each of them with just a page.
int despeckle(Bitmap page)
{
    return despeckl_mem(page.data, page.height, page.width, page.stride, 8);
}

int despeckle_margin(Bitmap page)
{
    return despeckl_c_mem(page.data, page.height, page.width, page.stride, 8, 4);
}

int despeckle_selective(Bitmap page)
{
    return despeckl_selective(page.data, page.height, page.width, page.stride, 300, 8, 15);
}

int lines(Bitmap page)
{
    lrm_handle* handle = lrm_init_mem(page.data, page.height, page.width, page.stride);
    // The lower status wins, so a negative result from either direction reaches measure as a
    // failure.
    const int status = std::min(lrm_do_horz(handle), lrm_do_vert(handle));
    lrm_exit(handle);
    return status;
}

int thin_lines(Bitmap page)
{
    return linerm_h(page.data, page.height, page.width, page.stride, 8, 128, 3, 32, 3, 1);
}

int border(Bitmap page)
{
    // Allocated by the first call, with the size of that call's page, and then reused by the later
    // ones. This holds because the text, noise and halftone pages all have the same size; a larger
    // page would need a buffer of its own.
    static const BitPlane cropped(page.height, page.width);
    return cropbmp(0, page.data, page.height, page.width, page.stride, cropped.data);
}

int holes(Bitmap page)
{
    return mcrop_fill(0, page.data, page.height, page.width, page.stride);
}

int components(Bitmap page)
{
    // The result of mcrop_set goes straight into mcrop_upset, so both are timed together and the
    // status is that of the second.
    return mcrop_upset(mcrop_set(0, page.data, page.height, page.width, page.stride));
}

int outlines(Bitmap page)
{
    return polyg_upset(polyg_set(0, page.data, page.height, page.width, page.stride));
}

// Makes three benchmarks from one wrapper by pasting its name: `despeckle` gives
// cleanup/despeckle_text, cleanup/despeckle_noise and cleanup/despeckle_halftone. The argument
// must therefore be a bare identifier. The noise and halftone pages are built before measure is
// entered, so drawing them is not timed.
#define ON_EVERY_PAGE(call)                             \
    TALMIR_BENCHMARK(cleanup, call##_text)              \
    {                                                   \
        measure_in_place(state, bitonal_page(), call);  \
    }                                                   \
    TALMIR_BENCHMARK(cleanup, call##_noise)             \
    {                                                   \
        measure_in_place(state, noise_page(30), call);  \
    }                                                   \
    TALMIR_BENCHMARK(cleanup, call##_halftone)          \
    {                                                   \
        measure_in_place(state, halftone_page(), call); \
    }

ON_EVERY_PAGE(despeckle)
ON_EVERY_PAGE(despeckle_margin)
ON_EVERY_PAGE(despeckle_selective)
ON_EVERY_PAGE(lines)
ON_EVERY_PAGE(thin_lines)
ON_EVERY_PAGE(border)
ON_EVERY_PAGE(holes)
ON_EVERY_PAGE(components)
ON_EVERY_PAGE(outlines)

/// `threshold` is both the dark and the growing one, so 256 makes the border flood the page.
template <int Bits>
void dark_border(benchmark::State& state, const Plane<Bits>& original, int threshold)
{
    measure_in_place(state, original, [&](View<uint8_t, Bits> page) {
        uint32_t x0, x1, y1;
        int32_t y0;
        return cropimg(page.data, Bits / 8, page.height, page.width, page.stride, threshold, threshold, 30,
                       &x0, &x1, &y0, &y1);
    });
}

TALMIR_BENCHMARK(cleanup, dark_border_grey)
{
    dark_border(state, grey_page(), 100);
}

TALMIR_BENCHMARK(cleanup, dark_border_flood)
{
    // A grey byte is at most 255, so every pixel falls below this threshold.
    dark_border(state, grey_page(), 256);
}

TALMIR_BENCHMARK(cleanup, dark_border_rgb)
{
    dark_border(state, rgb_page(), 100);
}

TALMIR_BENCHMARK(cleanup, border_colour_blank)
{
    // Every byte is 255, so the page is white throughout, with no edge or dark pixel in it.
    const RgbPlane page = RgbPlane::filled(rgb_page().height, rgb_page().width, 255);
    uint8_t colour[3];
    measure(state, [&] { return cropcolor_get(colour, page.data, page.height, page.width, page.width); });
}

}  // namespace
}  // namespace talmir::bench

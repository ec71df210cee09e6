// A whole segmentation should cost a small multiple of a binarisation, on any kind of page.
#include "bench/harness.h"
#include "engine/core/raster/bits.h"

namespace talmir::bench {
namespace {

// The output buffers of a segmentation, allocated once so that the timed calls reuse them. The
// mask has the size of the page, the foreground a quarter and the background a third of it each
// way: 1200 x 900 gives 300 x 225 and 400 x 300. The mask must stay the first member, since the
// other two take their sizes from it during initialisation.
struct Layers {
    BitPlane mask{rgb_page().height, rgb_page().width};
    RgbPlane foreground{mask.height / 4, mask.width / 4}, background{mask.height / 3, mask.width / 3};

    // Const although it fills the layers, because it writes to the memory behind the planes and
    // not to the planes themselves. The sizes of the page and the mask are passed separately, so
    // the page may be smaller than the mask.
    int segment(ConstRgb page, uint16_t fill_local = 1, int threads = 1, uint8_t* one_bit = nullptr) const
    {
        mrc_handle* handle = mrc_setup();
        mrc_set_fill_foreground_local(handle, fill_local);
        const int status = mrc_do_segment_with_threads(
            handle, 3, page.data, one_bit, page.height, page.width, mask.stride, mask.data, mask.height,
            mask.width, mask.stride, foreground.data, foreground.height, foreground.width, background.data,
            background.height, background.width, threads);
        mrc_upset(handle);
        return status;
    }
};

/// Segments a page that is dark where `bits` is black, and takes those as its binarisation.
void segment_pattern(benchmark::State& state, const BitPlane& bits)
{
    const RgbPlane page(bits.height, bits.width);
    for (int y = 0; y < page.height; ++y) {
        // `i` counts bytes and i / 3 the pixel they belong to, so bytes 3 to 5 all take the tone
        // of pixel 1 and the result is a neutral grey of 30 or 230.
        for (int i = 0; i < 3 * page.width; ++i) page.row(y)[i] = is_black(bits.row(y), i / 3) ? 30 : 230;
    }
    const Layers layers;
    const BitPlane one_bit = BitPlane::blank_like(bits);
    // The call gets a writable pointer to the binarisation, so it is copied afresh from `bits`
    // each time. The first copy also fills the blank plane before the heap probe.
    measure(
        state, [&] { return layers.segment(page, 1, 1, one_bit.data); }, [&] { copy_rows(bits, one_bit); });
}

TALMIR_BENCHMARK(mrc, segment)
{
    const Layers layers;
    measure(state, [&] { return layers.segment(rgb_page()); });
}

TALMIR_BENCHMARK(mrc, segment_component_colours)
{
    const Layers layers;
    measure(state, [&] { return layers.segment(rgb_page(), 0); });
}

TALMIR_BENCHMARK(mrc, segment_enlarged_4_threads)
{
    const ConstRgb page = rgb_page();
    // Half the page each way, while the layers keep their full size, so the mask comes out twice
    // as high and as wide as the input.
    const RgbPlane small(page.height / 2, page.width / 2);
    bilinear_rgb(page.data, page.height, page.width, page.stride, small.data, small.height, small.width,
                 small.stride);
    const Layers layers;
    measure(state, [&] { return layers.segment(small, 1, 4); });
}

TALMIR_BENCHMARK(mrc, segment_noise)
{
    segment_pattern(state, noise_page(35));
}

TALMIR_BENCHMARK(mrc, segment_halftone)
{
    const BitPlane dots = BitPlane::blank_like(bitonal_page());
    for (int y = 0; y < dots.height; ++y) {
        // Each 8 x 8 cell holds two dots: 0xE0 sets three pixels in rows 0 to 2, and 0x0E sets
        // three others in rows 4 and 5, where y % 8 / 2 is 2. Rows 3, 6 and 7 stay white and keep
        // the dots apart.
        fill_rows(dots.rows(y, y + 1), y % 8 < 3 ? 0xE0 : y % 8 / 2 == 2 ? 0x0E : 0);
    }
    segment_pattern(state, dots);
}

TALMIR_BENCHMARK(mrc, segment_checkerboard)
{
    const BitPlane board = BitPlane::blank_like(bitonal_page());
    for (int y = 0; y < board.height; ++y) fill_rows(board.rows(y, y + 1), y % 2 ? 0xAA : 0x55);
    segment_pattern(state, board);
}

TALMIR_BENCHMARK(mrc, recomposition)
{
    const Layers layers;
    // Fills the layers once, outside the timing; without it the recomposition would read planes
    // that nothing has written.
    layers.segment(rgb_page());
    const RgbPlane page(layers.mask.height, layers.mask.width);
    const ConstRgb fg = layers.foreground, bg = layers.background;
    measure(state, [&] {
        return mrc_recompose(3, layers.mask.data, page.height, page.width, layers.mask.stride, fg.data,
                             fg.height, fg.width, bg.data, bg.height, bg.width, page.data);
    });
}

}  // namespace
}  // namespace talmir::bench

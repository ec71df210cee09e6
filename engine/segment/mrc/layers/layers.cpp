// Wherever a layer is hidden, it is filled with the colours nearby, so that it stays smooth and compresses
// well. The foreground is always built at half the page's size, and the background at that size or above.
#include "engine/segment/mrc/layers/layers.h"

#include "engine/core/raster/bitmap_ops.h"
#include "engine/core/raster/plane.h"
#include "engine/core/raster/sampling.h"
#include "engine/segment/mrc/layers/fills.h"
#include "engine/segment/mrc/layers/resize.h"
#include "engine/segment/mrc/layers/smoothing.h"
#include "engine/segment/mrc/mask/morphology.h"
#include "engine/segment/mrc/unfilled.h"

namespace talmir {
namespace {

constexpr CellShape foreground_cell{2, 2};
/// How many times the colours grow evenly outwards, before the sweeps drag them along.
constexpr int foreground_rings = 2;

/// 32 pixels in the low half of a word, each black where one of a pair of `pixels` is.
constexpr Word merged_pairs(Word pixels)
{
    // The first line merges each pair into its lower bit, and the others squeeze out the gaps. The
    // byte 10010000 becomes 01010000, then 00110000, then 00001100: of its four pairs the first
    // two are black.
    pixels = (pixels | pixels >> 1) & 0x5555555555555555;
    pixels = (pixels | pixels >> 1) & 0x3333333333333333;
    pixels = (pixels | pixels >> 2) & 0x0F0F0F0F0F0F0F0F;
    pixels = (pixels | pixels >> 4) & 0x00FF00FF00FF00FF;
    pixels = (pixels | pixels >> 8) & 0x0000FFFF0000FFFF;
    return (pixels | pixels >> 16) & 0x00000000FFFFFFFF;
}

/// Black for each 2 x 2 cell of `mask` that has a black pixel. A single row or column still makes cells.
BitPlane occupied_cells(ConstBitmap mask)
{
    // An odd last row or column is dropped: a mask 5 pixels wide makes 2 cells, and column 4 marks
    // neither.
    BitPlane cells = BitPlane::filled(std::max(mask.height / 2, 1), std::max(mask.width / 2, 1), 0);
    for (int y = 0; y < cells.height; ++y) {
        const uint8_t* top = mask.row(2 * y);
        // In a mask of a single row, the bottom row is the top one again.
        const uint8_t* bottom = mask.row(std::min(2 * y + 1, mask.height - 1));
        const auto merged = [&](int i) {
            return merged_pairs(read_word(top, mask.width, i) | read_word(bottom, mask.width, i));
        };
        for (int i = 0; i < words_for(cells.width); ++i) {
            // Two mask words make one word of cells, the earlier one in the upper half. Cells 64
            // to 127 come from mask words 2 and 3.
            write_word(cells.row(y), cells.width, i, merged(2 * i) << 32 | merged(2 * i + 1));
        }
    }
    return cells;
}

template <int Channels>
void spread_colours(Pixels<Channels> plane, Bitmap known)
{
    const BitPlane ring = BitPlane::blank_like(known);
    for (int i = 0; i < foreground_rings; ++i) {
        dilate_bits_3x3(known, ring);
        // Without `known`, only the new border is left, which keeps the two bitmaps apart as
        // `mrc_fill_ring` needs. The ring joins `known` only after it is filled, so pixels of one
        // ring never feed each other.
        bitmap_andnot(ring, known);
        mrc_fill_ring<Channels>(plane, ring, known);
        bitmap_or(known, ring);
    }
    mrc_diffuse_fill<Channels>(plane, known);
}

template <int Channels>
Plane<8 * Channels> halved(ConstPixels<Channels> image)
{
    Plane<8 * Channels> half(image.height / 2, image.width / 2);
    mrc_reduce_2x<Channels>(image, half);
    return half;
}

/// From the half-size plane to the layer, by way of the quarter size when the layer is no larger than that.
template <int Channels>
void fit_to_layer(ConstPixels<Channels> half, Pixels<Channels> layer)
{
    // Interpolation mixes at most four source pixels into each result, so a strong reduction would
    // pass over many. From a half of 100 x 80, a layer of 51 x 40 is sampled directly, while one
    // of 50 x 40 is the halved plane itself. A half with a side of 1 stays in this branch, as a
    // layer has at least one pixel each way, so no empty plane is made.
    if (layer.height > half.height / 2 || layer.width > half.width / 2) {
        mrc_rescale_bilinear<Channels>(half, layer);
    } else {
        mrc_rescale_bilinear<Channels>(halved<Channels>(half), layer);
    }
}

template <int Channels>
void inpaint(ConstBitmap covered, Pixels<Channels> layer)
{
    // Marking has to come first: it gives the fill its holes, and lowers the page's own white,
    // which would otherwise be taken for a hole.
    mrc_mark_masked<Channels>(covered, layer);
    mrc_fill_white_from_neighbours<Channels>(layer);
}

}  // namespace

template <int Channels>
void mrc_foreground_layer(int smoothing_passes, ConstPixels<Channels> page, ConstBitmap mask,
                          Pixels<Channels> foreground)
{
    const BitPlane cells = occupied_cells(mask);
    // Can run only once, because spreading the colours uses up `cells`. The local fill needs them
    // intact, so it goes first, and smoothing waits until every pixel has had its turn.
    const auto build = [&](Pixels<Channels> half) {
        mrc_fill_layers_local<Channels>(foreground_cell, page, mask, half, cells);
        spread_colours<Channels>(half, cells);
        if (smoothing_passes > 0) mrc_smooth_layer(smoothing_passes, half);
    };
    // A layer of just the right size is built in place, without a temporary plane.
    if (foreground.bounds() == cells.bounds()) return build(foreground);

    const Plane<8 * Channels> half(cells.height, cells.width);
    build(half);
    fit_to_layer<Channels>(half, foreground);
}

template <int Channels>
void mrc_mark_masked(ConstBitmap covered, Pixels<Channels> layer)
{
    const SampleAxis rows(layer_fraction_bits, covered.height, layer.height);
    const SampleAxis columns(layer_fraction_bits, covered.width, layer.width);
    RunScanner scanner(covered.width);
    for (int y = 0; y < layer.height; ++y) {
        uint8_t* row = layer.row(y);
        // All channels are lowered before anything is marked. The other way round, the marks would
        // be lowered too and no longer be found.
        std::transform(row, row + layer.row_bytes(), row,
                       [](uint8_t value) { return std::min(value, brightest_filled); });
        for (const Span run : scanner.scan(covered.row(rows[y].first), 0, covered.width)) {
            const Span hidden = columns.touching(run);
            std::fill_n(row + Channels * hidden.x0, Channels * hidden.length(), unfilled);
        }
    }
}

template <int Channels>
void mrc_background_layer(ConstPixels<Channels> page, ConstBitmap covered, Pixels<Channels> background)
{
    const Rect half_size{0, page.width / 2, 0, page.height / 2};
    // Both sides must be smaller. For a page of 1000 x 800, a layer of 400 x 300 goes this way,
    // but one of 400 x 400 is sampled from the page. The holes are filled before the last
    // reduction, so that it mixes the filled colours in place of the hidden ones.
    if (background.height < half_size.height() && background.width < half_size.width()) {
        const auto half = halved<Channels>(page);
        inpaint<Channels>(covered, half);
        return fit_to_layer<Channels>(half, background);
    }
    if (background.bounds() == half_size) {
        mrc_reduce_2x<Channels>(page, background);
    } else {
        mrc_rescale_bilinear<Channels>(page, background);
    }
    inpaint<Channels>(covered, background);
}

template <int Channels>
int mrc_build_layers(const mrc_handle& handle, bool fill_local, ConstPixels<Channels> page, ConstBitmap mask,
                     Pixels<Channels> foreground, Pixels<Channels> background)
{
    return mrc_build_layers<Channels>(handle, fill_local, page, mask, mask, foreground, background);
}

template <int Channels>
int mrc_build_layers(const mrc_handle& handle, bool fill_local, ConstPixels<Channels> page, ConstBitmap mask,
                     ConstBitmap shown, Pixels<Channels> foreground, Pixels<Channels> background)
{
    return guarded([&] {
        if (fill_local) {
            // This comes before either layer is written, so if the callback throws, both are still
            // as the caller passed them.
            if (handle.mask_callback) {
                handle.mask_callback(handle.callback_context, shown.data, shown.height, shown.width,
                                     shown.stride);
            }
            mrc_foreground_layer<Channels>(handle.foreground_smoothing, page, mask, foreground);
        } else {
            mrc_fill_white_from_neighbours<Channels>(foreground);
        }
        // The background hides one pixel more than the mask on every side, so the rims of the
        // marks are refilled as well. The foreground takes its colours from the bare mask.
        const BitPlane covered = BitPlane::blank_like(mask);
        dilate_bits_3x3(mask, covered);
        mrc_background_layer<Channels>(page, covered, background);
    });
}

// The template bodies are in this file alone, so other files can link only to the channel counts
// listed here.
template void mrc_foreground_layer<1>(int, ConstGrey, ConstBitmap, Grey);
template void mrc_foreground_layer<3>(int, ConstRgb, ConstBitmap, Rgb);
template void mrc_mark_masked<1>(ConstBitmap, Grey);
template void mrc_mark_masked<3>(ConstBitmap, Rgb);
template void mrc_background_layer<1>(ConstGrey, ConstBitmap, Grey);
template void mrc_background_layer<3>(ConstRgb, ConstBitmap, Rgb);
template int mrc_build_layers<1>(const mrc_handle&, bool, ConstGrey, ConstBitmap, Grey, Grey);
template int mrc_build_layers<3>(const mrc_handle&, bool, ConstRgb, ConstBitmap, Rgb, Rgb);
template int mrc_build_layers<1>(const mrc_handle&, bool, ConstGrey, ConstBitmap, ConstBitmap, Grey, Grey);
template int mrc_build_layers<3>(const mrc_handle&, bool, ConstRgb, ConstBitmap, ConstBitmap, Rgb, Rgb);

}  // namespace talmir

// Every fill takes its means from sliding sums, and visits only the runs that it has to fill. Where filled
// pixels feed the next ones, the sums lag a row behind, and the two pixels just filled are added by hand.
#include "engine/segment/mrc/layers/fills.h"

#include <functional>
#include <utility>

#include "engine/core/raster/bitmap_ops.h"
#include "engine/core/raster/plane.h"
#include "engine/core/raster/row_runs.h"
#include "engine/segment/mrc/layers/masked_sums.h"
#include "engine/segment/mrc/unfilled.h"

namespace talmir {
namespace {

constexpr CellShape five_by_five{1, 2};

constexpr WindowShape window_of(CellShape cell)
{
    return {cell.margin, cell.size + 2 * cell.margin};
}

// Fills the black pixels of `cells` from one set of sliding sums. `source` and `plane` may be the
// same image, as long as no pixel is in both `known` and `cells`: the sums take rows away by
// reading their pixels again, so a known pixel must not change meanwhile.
template <int Channels>
void fill_cells(CellShape cell, ConstPixels<Channels> source, ConstBitmap known, Pixels<Channels> plane,
                ConstBitmap cells)
{
    MaskedSums<Channels> sums(source, known, window_of(cell));
    RunScanner scanner(plane.width);
    for (int y = 0; y < plane.height; ++y) {
        const RowRuns runs = scanner.scan(cells.row(y), 0, plane.width);
        // Skipping the move too does no harm: `move_to` compares the old range of rows with the
        // new one, and so catches up at the next row that has cells.
        if (runs.empty()) continue;
        const RowOfWindows<Channels> windows = sums.move_to(cell.size * y);
        uint8_t* row = plane.row(y);
        for (const Span run : runs) {
            for (ptrdiff_t x = run.x0; x < run.x1; ++x) {
                // With a size and a margin of 2, x = 3 reads the window at 6, which spans columns
                // 4 to 9: the cell's own 6 and 7, and two on either side.
                const Tally<Channels> tally = windows[cell.size * x];
                // Without a known pixel the mean would come out black, so the pixel is left alone.
                if (tally.count) tally.mean().store(row + Channels * x);
            }
        }
    }
}

/// What becomes of a hole that finds no known pixel.
enum class Stranded { stays_open, counts_as_it_is };

template <int Channels>
class Diffusion {
public:
    /// `known` may be smaller than the plane; what lies beyond it never gives its colour.
    Diffusion(Pixels<Channels> plane, Bitmap known, Bitmap holes)
        : plane_(plane),
          known_(known),
          holes_(holes),
          sums_(plane, known, window_of(five_by_five)),
          scanner_(plane.width),
          closed_(plane.width),
          open_bits_(holes.row_bytes())
    {}

    // The first sweep leaves stranded holes open, since a colour to their right or below can still
    // reach them on the way back.
    void fill(Stranded on_the_way_back)
    {
        for (int y = 0; y < plane_.height; ++y) sweep_row<1>(y, Stranded::stays_open);
        for (int y = plane_.height - 1; y >= 0; --y) sweep_row<-1>(y, on_the_way_back);
    }

private:
    template <int Step>
    void sweep_row(int y, Stranded stranded)
    {
        const RowRuns runs = scanner_.scan(holes_.row(y), 0, plane_.width);
        if (runs.empty()) return;
        std::ranges::fill(closed_, 0);
        fill_runs<Step>(y, runs, stranded);

        pack_below(closed_.data(), plane_.width, MaskedSums<Channels>::yes, open_bits_.data());
        // What was closed is no longer a hole, so the way back visits only what is still open.
        combine_span(holes_.row(y), 0, open_bits_.data(), 0, plane_.width, std::bit_and());
        if (y >= known_.height) return;
        // The sums already span this row, so its new pixels are added at once, and their mask bits
        // are set below. When the row leaves the window, the sums take away what the mask then
        // shows, and that must be what was added.
        sums_.include(y, closed_.data());
        combine_span(known_.row(y), 0, open_bits_.data(), 0, known_.width,
                     [](Word known, Word open) { return known | ~open; });
    }

    template <int Step>
    void fill_runs(int y, RowRuns runs, Stranded stranded)
    {
        // These sums predate the row's own fills. A window reaches two pixels back, so `last` and
        // `before_last` are all that it lacks.
        const RowOfWindows<Channels> windows = sums_.move_to(y);
        const int giving_width = y < known_.height ? known_.width : 0;
        uint8_t* row = plane_.row(y);
        uint8_t* closed = closed_.data();
        Tally<Channels> last, before_last;
        ptrdiff_t x = 0;

        for (int i = 0; i < runs.size(); ++i) {
            const Span run = runs[Step > 0 ? i : runs.size() - 1 - i];
            const int start = Step > 0 ? run.x0 : run.x1 - 1;
            // Here `x` is one step past the previous run. After a run over 3 to 5 it is 6, and a
            // run that starts at 7 still has pixel 5 in its window, two back. Pixel 6 is no hole,
            // so the sums hold whatever it gives, and `last` starts empty.
            before_last = start == x + Step ? last : Tally<Channels>();
            last = {};
            for (x = start; x != start + Step * run.length(); x += Step) {
                Tally<Channels> pixel = windows[x] + before_last + last;
                if (pixel.count) [[likely]] {
                    // Passed on as one pixel and not as the whole tally, so it weighs as much as a
                    // known one.
                    pixel = pixel.mean();
                    pixel.store(row + Channels * x);
                    closed[x] = MaskedSums<Channels>::yes;
                } else if (stranded == Stranded::counts_as_it_is) {
                    pixel = Tally<Channels>::of(row + Channels * x);
                    closed[x] = MaskedSums<Channels>::yes;
                }
                // The pixel is filled and closed like the others, but its neighbours do not see
                // its colour.
                if (x >= giving_width) [[unlikely]] {
                    pixel = {};
                }
                before_last = std::exchange(last, pixel);
            }
        }
    }

    Pixels<Channels> plane_;
    Bitmap known_, holes_;
    MaskedSums<Channels> sums_;
    RunScanner scanner_;
    Buffer<uint8_t> closed_;     ///< A byte for each pixel: whether the sweep of this row closed it.
    Buffer<uint8_t> open_bits_;  ///< The opposite, as bits.
};

}  // namespace

template <int Channels>
void mrc_fill_layers_local(CellShape cell, ConstPixels<Channels> page, ConstBitmap mask,
                           Pixels<Channels> plane, ConstBitmap cells)
{
    fill_rows(plane, unfilled);
    fill_cells<Channels>(cell, page, mask, plane, cells);
}

template <int Channels>
void mrc_fill_ring(Pixels<Channels> plane, ConstBitmap ring, ConstBitmap known)
{
    fill_cells<Channels>(five_by_five, plane, known.rows(0, plane.height - 1), plane, ring);
}

template <int Channels>
void mrc_diffuse_fill(Pixels<Channels> plane, Bitmap known)
{
    // Taken from all the rows of `known`, so that a known pixel in the last row is not refilled,
    // although it gives nothing.
    const BitPlane holes = BitPlane::copy_of(known);
    bitmap_invert(holes);
    Diffusion<Channels>(plane, known.rows(0, plane.height - 1), holes).fill(Stranded::counts_as_it_is);
}

template <int Channels>
void mrc_fill_white_from_neighbours(Pixels<Channels> layer)
{
    const BitPlane known = BitPlane::filled(layer.height, layer.width, 0);
    const BitPlane holes = BitPlane::blank_like(known);
    Buffer<uint8_t> first(layer.width), lowest(layer.width);
    for (int y = 0; y < layer.height; ++y) {
        // Colour needs two tests. The pixel (255, 200, 10) has a first channel of 255, so it is
        // not known, and a lowest of 10, so it is not a hole: it keeps its colour and lends it to
        // none. In grey the two tests are one.
        if (Channels > 1) first_and_lowest(layer.row(y), layer.width, first.data(), lowest.data());
        pack_below(Channels > 1 ? first.data() : layer.row(y), layer.width, unfilled, known.row(y));
        pack_below(Channels > 1 ? lowest.data() : layer.row(y), layer.width, unfilled, holes.row(y));
    }
    bitmap_invert(holes);
    const Bitmap giving = known.part({0, layer.width - 1, 0, layer.height - 1});
    Diffusion<Channels>(layer, giving, holes).fill(Stranded::stays_open);
}

template void mrc_fill_layers_local<1>(CellShape, ConstGrey, ConstBitmap, Grey, ConstBitmap);
template void mrc_fill_layers_local<3>(CellShape, ConstRgb, ConstBitmap, Rgb, ConstBitmap);
template void mrc_fill_ring<1>(Grey, ConstBitmap, ConstBitmap);
template void mrc_fill_ring<3>(Rgb, ConstBitmap, ConstBitmap);
template void mrc_diffuse_fill<1>(Grey, Bitmap);
template void mrc_diffuse_fill<3>(Rgb, Bitmap);
template void mrc_fill_white_from_neighbours<1>(Grey);
template void mrc_fill_white_from_neighbours<3>(Rgb);

}  // namespace talmir

/*
 * Times image filters and statistics by calling their classes and functions directly: convolution
 * with a Gaussian kernel, statistics over a window of rows, and integral statistics on a byte
 * grid. Each helper wraps its page once, before measure starts, and picks the variant from its
 * argument. What the measured lambda constructs counts towards both the time and the peak heap.
 */
#include "bench/harness.h"
#include "common/image/filters/convolution.h"
#include "common/image/stats/integral_image_stats.h"
#include "common/image/stats/row_window_stats.h"

using namespace common;
using namespace talmir::bench;

namespace {

constexpr int window_rows = 65;
constexpr double widest_undithering_sigma = 4;

void measure_convolution(benchmark::State& state, talmir::Axis axis)
{
    const BasicImage page(grey_page().view());
    BasicImage target(format_of(page));
    Kernel column, row;
    // Fills both kernels, of which a benchmark then uses the one for its axis.
    make_gaussian_kernel(column, row, widest_undithering_sigma);
    measure(state, [&] {
        convolve_with_kernel(page, target, axis == talmir::Axis::vertical ? column : row, 255);
        return 0;
    });
}

void measure_row_window(benchmark::State& state, GreyMeasure kind)
{
    const BasicImage page(grey_page().view());
    measure(state, [&] {
        // Built anew for each iteration because the window carries state from row to row; an
        // object kept outside would enter the next pass with the last rows of the previous one.
        RowWindowStats stats(page, 1, window_rows + 1, kind);
        for (int y = 1; y < page.height(); ++y) stats.row_window_update(page.row(y));
        return stats.ring_filled();
    });
}

void measure_byte_grid(benchmark::State& state, talmir::Bitmap bits)
{
    const BasicImage page(bits);
    measure(state, [&] {
        // The temporary lasts until the end of the full expression, so its width can still be read
        // after the constructor has done its work.
        return IntegralImageStats(page, IntegralMode::changes, IntegralSubMode::byte_grid)
            .integral_stats_width();
    });
}

}  // namespace

TALMIR_BENCHMARK(convolve, column)
{
    measure_convolution(state, talmir::Axis::vertical);
}

TALMIR_BENCHMARK(convolve, row)
{
    measure_convolution(state, talmir::Axis::horizontal);
}

TALMIR_BENCHMARK(row_window, horizontal_edges)
{
    measure_row_window(state, GreyMeasure::horizontal_edges);
}

TALMIR_BENCHMARK(row_window, vertical_edges)
{
    measure_row_window(state, GreyMeasure::vertical_edges);
}

TALMIR_BENCHMARK(row_window, flatness)
{
    measure_row_window(state, GreyMeasure::flatness);
}

TALMIR_BENCHMARK(row_window, horizontal_edge_lengths)
{
    measure_row_window(state, GreyMeasure::horizontal_edge_lengths);
}

TALMIR_BENCHMARK(byte_grid, page)
{
    measure_byte_grid(state, bitonal_page());
}

TALMIR_BENCHMARK(byte_grid, noise)
{
    // The temporary noise page lives until the helper returns, which keeps the view that it is
    // passed as valid for the whole measurement.
    measure_byte_grid(state, noise_page(50));
}

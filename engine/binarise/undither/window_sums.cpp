/*
 * Window sums come from two rounds of subtraction on integral rows. A band source supplies the
 * integral rows just above and at the end of a band; their difference gives running sums along the
 * columns, and the difference of two of those gives one window. One source keeps a ring of rows
 * and can only move down, the other holds the whole integral image. Both share their statistics
 * through a pointer, so that copies of the `std::function` use the same state.
 */
#include "engine/binarise/undither/window_sums.h"

#include <memory>

#include "common/image/stats/integral_image_stats.h"
#include "common/image/stats/row_window_stats.h"

namespace talmir {
namespace {

using common::GreyMeasure;
using common::IntegralArray;

IntegralArray array_of(GreyMeasure measure)
{
    if (measure == GreyMeasure::flatness) return IntegralArray::flatness;
    if (measure == GreyMeasure::horizontal_edge_lengths) return IntegralArray::edge_lengths;
    return measure == GreyMeasure::horizontal_edges ? IntegralArray::horizontal : IntegralArray::vertical;
}

}  // namespace

BandSource sliding_bands(const common::Image& grey, GreyMeasure measure, int band_rows)
{
    // The ring also holds the row above the band.
    const int ring_rows = band_rows + 1;
    return [stats = std::make_shared<common::RowWindowStats>(grey, 1, ring_rows, measure), page = grey.grey(),
            fed = 1](int y0, int y1) mutable {
        // The ring's oldest row has index `fed - ring_filled()` and must become y0 - 1: for rows 5
        // to 9 the ring holds 4 to 9. At the bottom of the page y1 stands still, and dropping rows
        // alone moves the band.
        for (; fed < y1; ++fed) stats->row_window_update(page.row(fed));
        while (fed - stats->ring_filled() < y0 - 1) stats->row_window_advance();
        const auto ring = stats->row_window_buffer();
        return IntegralBand{y0 > 0 ? ring->oldest() : nullptr, ring->newest()};
    };
}

BandSource integral_bands(const common::Image& grey, GreyMeasure measure, int)
{
    const bool flatness = measure == GreyMeasure::flatness;
    const IntegralArray array = array_of(measure);
    // Flatness has a mode of its own; the other measures served here are arrays of the mode
    // `edges`.
    const auto mode = flatness ? common::IntegralMode::flatness : common::IntegralMode::edges;
    return [stats = std::make_shared<common::IntegralImageStats>(grey, mode), array](int y0, int y1) {
        // The index is computed as `size_t`, since rows times width may exceed an `int` on a large
        // page.
        const auto row = [&](size_t y) { return &stats->array(array)[y * stats->integral_stats_width()]; };
        return IntegralBand{y0 > 0 ? row(y0 - 1) : nullptr, row(y1 - 1)};
    };
}

const uint32_t* WindowSums::row(int y)
{
    const IntegralBand band = source_(rows_.first(y), rows_.end(y));
    const WindowAxis columns = columns_;
    // Entry 0 of `band_` is never written and stays 0, so a window that starts at column 0
    // subtracts nothing. Unsigned subtraction stays right even if the integral rows have wrapped,
    // provided the sum itself fits.
    if (band.above) {
        std::transform(band.last, band.last + columns.size, band.above, &band_[1], std::minus());
    } else {
        std::copy_n(band.last, columns.size, &band_[1]);
    }

    // At full size, the windows that no edge cuts are one vector subtraction.
    const int count = static_cast<int>(sums_.size());
    // With 100 columns and a reach of 8, windows 8 to 91 are whole. That is 84, the same as the
    // 101 entries of `band_` less the span of 17.
    const int whole = columns.factor == 1 && step_ == 1 ? std::max(count - 2 * columns.reach, 0) : 0;
    if (whole)
        std::transform(band_.begin() + columns.span(), band_.end(), band_.begin(), &sums_[columns.reach],
                       std::minus());
    const auto sum_each = [&, step = int64_t{step_}](int from, int to) {
        for (int i = from; i < to; ++i)
            sums_[i] = band_[columns.end(i * step)] - band_[columns.first(i * step)];
    };
    // Without whole windows `left` is 0, and the second call covers the entire row.
    const int left = whole ? columns.reach : 0;
    sum_each(0, left);
    sum_each(left + whole, count);
    return sums_.data();
}

}  // namespace talmir

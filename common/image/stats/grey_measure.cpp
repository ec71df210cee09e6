/*
 * Turns rows of grey pixels into integral rows, one at a time. Flatness is first reduced to a
 * bitmap of breaks; the other measures become one small count per pixel, which is then summed.
 * Rows must come in order from the top, since vertical edges carry a tracker for each column from
 * one row to the next.
 */
#include "common/image/stats/grey_measure.h"

#include <algorithm>

#include "common/image/stats/integral_rows.h"
#include "engine/core/raster/packing.h"
#include "engine/core/raster/views.h"

namespace common {

GreyIntegrator::GreyIntegrator(GreyMeasure measure, int width)
    : measure_(measure), width_(width), counts_(width)
{
    if (measure == GreyMeasure::flatness) {
        breaks_.resize(talmir::bytes_for(width));
        flat_totals_ = flat_run_totals(width);
    }
}

void GreyIntegrator::integrate(const uint8_t* row, const uint32_t* above, uint32_t* out)
{
    // Without this, `find_flat_breaks` would compare -1 pixels.
    if (width_ == 0) return;
    if (measure_ == GreyMeasure::flatness) {
        find_flat_breaks(row);
        integrate_flatness(breaks_.data(), width_, flat_totals_.data(), above, out);
    } else {
        count(row);
        integrate_counts(counts_.data(), width_, above, out);
    }
}

void GreyIntegrator::count(const uint8_t* row)
{
    switch (measure_) {
        case GreyMeasure::horizontal_edges:
            steep_edge_lengths(row, width_, counts_.data());
            for (uint8_t& count : counts_) count = count != 0;
            break;
        case GreyMeasure::horizontal_edge_lengths:
            steep_edge_lengths(row, width_, counts_.data());
            break;
        case GreyMeasure::vertical_edges:
            // The first row only seeds the trackers, and `counts_` keeps its initial zeros, as no
            // edge can end there.
            if (columns_) {
                columns_->step(row - width_, row, counts_.data());
            } else {
                columns_.emplace(row, width_);
            }
            break;
        default:
            std::transform(row, row + width_, counts_.begin(),
                           [](uint8_t value) { return value <= dark_level; });
    }
}

void GreyIntegrator::find_flat_breaks(const uint8_t* row)
{
    // A step of 20 is still flat and one of 21 is a break. Entry 0 stays 0, so the first pixel is
    // never a break.
    mark_steps(row, row + 1, width_ - 1, flat_step + 1, counts_.data() + 1);
    talmir::pack_below(counts_.data(), width_, 1, breaks_.data());
    for (uint8_t& byte : breaks_) byte = ~byte;
}

}  // namespace common

// The per-pixel measures of a grey image, summed into integral rows.
#pragma once

#include <optional>
#include <vector>

#include "common/image/stats/stretch_tracker.h"

namespace common {

/// The lightest grey that counts as dark.
inline constexpr int dark_level = 128;

enum class GreyMeasure : int32_t {
    dark = 0,                     ///< 1 for a dark pixel. So does any value that is not named here.
    horizontal_edges = 1,         ///< 1 where a steep edge ends along the row.
    vertical_edges = 2,           ///< 1 where an edge of any length ends down the column.
    flatness = 3,                 ///< Grows along flat runs: see integral_rows.h.
    horizontal_edge_lengths = 4,  ///< The length of the steep edge that ends there.
};

/// Takes the rows of an image from the top down.
class GreyIntegrator {
public:
    GreyIntegrator(GreyMeasure measure, int width);

    /// Writes the integral row of `row`, given the one `above`, which may be `out`. For vertical edges the
    /// previous row of pixels must lie `width` bytes before `row`.
    void integrate(const uint8_t* row, const uint32_t* above, uint32_t* out);

private:
    void count(const uint8_t* row);
    void find_flat_breaks(const uint8_t* row);

    GreyMeasure measure_;
    int width_;
    std::vector<uint8_t> counts_;
    std::optional<ColumnTrackers> columns_;  ///< From the first row on.
    std::vector<uint8_t> breaks_;
    std::vector<uint32_t> flat_totals_;
};

}  // namespace common

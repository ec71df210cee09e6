// The two passes of the separable scaler, a row at a time. Samples beyond an edge repeat the edge.
#pragma once

#include <vector>

#include "engine/core/raster/views.h"
#include "engine/geometry/scale/axis_map.h"
#include "engine/geometry/scale/kernels.h"
#include "engine/geometry/scale/work_rows.h"

namespace talmir {

/// The horizontal pass. It works out the samples and weights of each column once, and any number of
/// threads may then use it, each with a workspace of its own.
class HorizontalPass {
public:
    class Workspace {
    public:
        explicit Workspace(const AxisMap& columns);

        /// Where the caller puts the row that is to be scaled.
        uint8_t* source_row() { return source_[0].data() + 1; }

    private:
        friend HorizontalPass;
        WorkRows source_, taps_;
    };

    HorizontalPass(Filter filter, const AxisMap& columns);

    /// Scales the workspace's source row. `out` is a work row of the target width.
    void run(Workspace& workspace, std::span<uint8_t> out) const;

private:
    Picks picks() const { return {windows_, from_, order_}; }

    Filter filter_;
    AxisMap columns_;
    int windows_ = 1;
    std::vector<int> from_;
    std::vector<uint8_t> order_;
    WorkRows weights_;
    std::vector<double> fractions_;
};

/// The source row of tap `k` at `position`.
inline int tap_row(const AxisMap& rows, Position position, int k)
{
    return static_cast<int>(std::clamp<int64_t>(int64_t{position.index} + k - 1, 0, rows.source() - 1));
}

/// The vertical pass for one row: the filtered `taps` in `out`, or tap b itself where that is the result.
const uint8_t* vertical_pass(Filter filter, const AxisMap& rows, Position position, Taps taps,
                             std::span<uint8_t> out);

/// The horizontal pass alone, between planes of one height that are not empty.
void bicubic_resample_rows(ConstGrey src, Grey dst);

/// Rows `first` .. `end` - 1 of the vertical pass alone, between planes of one width that are not empty.
void bicubic_resample_columns(ConstGrey src, Grey dst, int first, int end);

}  // namespace talmir

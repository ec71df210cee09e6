// A bitonal image as the black runs of its rows.
#pragma once

#include <span>

#include "common/image/basic_image.h"
#include "common/image/point.h"

namespace common {

/// Columns `first` to `last`, both included.
struct Run {
    int first, last;

    auto operator<=>(const Run&) const = default;
};

/// The runs of a row, from left to right.
using Runs = std::vector<Run>;

/// A run and the row that it belongs to.
struct PlacedRun {
    const Run& run;
    int row;
};

/// Appends the black runs of the `width` pixels that start at bit `bit_offset` of `bits`.
void scan_row_runs(Runs& runs, const uint8_t* bits, int bit_offset, int width);
void scan_image_row(Runs& runs, const Image& image, int y);

/// Appends to `out` the stretches of a row of `width` pixels that `runs` leave white.
void complement_row(const Runs& runs, int width, Runs& out);

/// Blackens `runs`, as far as they lie inside the image, in row `y` of a bitonal `image`.
void paint_runs_row(const Runs& runs, BasicImage& image, int y);

struct ImageAsRuns {
    explicit ImageAsRuns(const Image& bitonal);
    /// All white.
    ImageAsRuns(int width, int height);

    /// Adds each run to row trunc(row + shift.y), which must exist, moved by trunc(shift.x); then sorts
    /// every row.
    void add_shifted_runs(std::span<const PlacedRun> entries, Point2d shift);

    /// The white runs.
    boost::shared_ptr<ImageAsRuns> complement_runs() const;
    /// A bitonal image at 300 dpi.
    SharedImage runs_to_basic_image() const;

    std::vector<Runs> rows;
    int width;
    int height;
};

}  // namespace common

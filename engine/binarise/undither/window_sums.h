// Sums of one measure over the windows of a row of pixels.
#pragma once

#include <functional>

#include "common/image/image.h"
#include "common/image/stats/grey_measure.h"

namespace talmir {

/// Rows y0 .. y1 - 1 of a measure, as the integral rows of y0 - 1 and y1 - 1. `above` is null for y0 = 0.
struct IntegralBand {
    const uint32_t *above, *last;
};

/// Gives the band of rows y0 .. y1 - 1. From call to call neither bound may fall.
using BandSource = std::function<IntegralBand(int y0, int y1)>;

/// Keeps only the integral rows of one band, which has `band_rows` rows unless the image's edge cuts it.
BandSource sliding_bands(const common::Image& grey, common::GreyMeasure measure, int band_rows);
/// Keeps the whole integral image; the measure is not `dark`.
BandSource integral_bands(const common::Image& grey, common::GreyMeasure measure, int band_rows);

/// Along one axis, the window around pixel i of a working image covers `first(i)` .. `end(i)` - 1 of an image
/// of `size` pixels that is `factor` times as large.
struct WindowAxis {
    int reach, factor, size;

    int first(int64_t i) const
    {
        return static_cast<int>(std::max<int64_t>((i - reach - 1) * factor + 1, 0));
    }
    int end(int64_t i) const { return static_cast<int>(std::min<int64_t>((i + reach) * factor + 1, size)); }
    int span() const { return (2 * reach + 1) * factor; }
};

class WindowSums {
public:
    /// Each row has `count` windows, `step` working pixels apart.
    WindowSums(BandSource source, WindowAxis rows, WindowAxis columns, int count, int step)
        : source_(std::move(source)),
          rows_(rows),
          columns_(columns),
          step_(step),
          band_(size_t{1} + columns.size),
          sums_(count)
    {}

    /// The sums for working row `y`, valid until the next call; `y` must rise from call to call.
    const uint32_t* row(int y);

private:
    BandSource source_;
    WindowAxis rows_, columns_;
    int step_;
    /// Entry x sums the band's columns before x.
    std::vector<uint32_t> band_;
    std::vector<uint32_t> sums_;
};

}  // namespace talmir

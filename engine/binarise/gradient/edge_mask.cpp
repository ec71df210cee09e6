// Canny's detector in integers: Sobel gradients, suppression of all but the ridges of their magnitude, and
// hysteresis. Three rows of gradients are in flight, and the ridges are kept as two planes of bits.
#include "engine/binarise/gradient/edge_mask.h"

#include <array>

#include "engine/binarise/gradient/edge_rows.h"
#include "engine/binarise/gradient/hysteresis.h"
#include "engine/core/raster/packing.h"

namespace talmir {
namespace {

constexpr int min_side = 4;
constexpr int full_magnitude = 181;
constexpr double max_scale = 4;

/// At the border differences are one-sided, and the line opposite a missing one takes its weight.
Sobel border_sobel(ConstGrey grey, int x, int y)
{
    const auto clamped = [](int i, int size) { return std::clamp(i, 0, size - 1); };
    const auto reflected = [](int i, int size) { return i < 0 ? 1 : i < size ? i : size - 2; };
    int across = 0, down = 0;
    for (const int offset : {-1, 0, 0, 1}) {
        const uint8_t* row = grey.row(reflected(y + offset, grey.height));
        across += row[clamped(x + 1, grey.width)] - row[clamped(x - 1, grey.width)];
        const int column = reflected(x + offset, grey.width);
        down += grey.row(clamped(y + 1, grey.height))[column] - grey.row(clamped(y - 1, grey.height))[column];
    }
    return {static_cast<int16_t>(across), static_cast<int16_t>(down)};
}

/// The gradients of the `held` rows computed last: three for a pass down the page, or all of them.
class GradientRing {
public:
    explicit GradientRing(ConstGrey grey, int held = 3)
        : grey_(grey), held_(held), steps_(2 * size_t(held) * grey.width), magnitudes_(held, grey.width)
    {}

    GradientRow operator[](int y)
    {
        int8_t* steps = &steps_[2 * size_t(y % held_) * grey_.width];
        return {steps, steps + grey_.width, magnitudes_.row(y % held_)};
    }

    GradientRow sobel_gradients(int y)
    {
        const GradientRow row = (*this)[y];
        const bool inner = y > 0 && y < grey_.height - 1;
        if (inner) inner_gradients(RowTriple::at(grey_, y), grey_.width, row);
        for (int64_t x = 0; x < grey_.width; x += inner ? grey_.width - 1 : 1) {
            row.set(x, border_sobel(grey_, static_cast<int>(x), y));
        }
        return row;
    }

private:
    ConstGrey grey_;
    int held_;
    Buffer<int8_t> steps_;
    GreyPlane magnitudes_;
};

/// The factor that brings the largest magnitude to the full one.
double normalising_scale(ConstGrey grey)
{
    GradientRing ring(grey);
    int largest = 0;
    for (int y = 0; y < grey.height; ++y) {
        largest = std::max<int>(largest, largest_byte(ring.sobel_gradients(y).magnitudes, grey.width));
    }
    return largest ? std::min(double{full_magnitude} / largest, max_scale) : max_scale;
}

struct EdgeLevels {
    uint8_t ridge;     ///< The least magnitude of a candidate.
    uint8_t low;       ///< An edge is followed through magnitudes above this.
    uint8_t high;      ///< It starts at this magnitude or above.
    double scale = 1;  ///< Multiplies the magnitudes.
};

/// Sorts the ridge pixels of each row by magnitude, into those through which an edge can be followed and
/// those at which one starts, and then grows the edges.
class RidgeSorter {
public:
    RidgeSorter(ConstGrey grey, const EdgeLevels& levels)
        : low_(GreyPlane::filled(1, grey.width, levels.low)),
          below_high_(GreyPlane::filled(1, grey.width, std::max<uint8_t>(levels.high, 1) - 1)),
          followed_(BitPlane::filled(grey.height, grey.width, 0)),
          // Otherwise every pixel that could be followed starts an edge anyway.
          grows_(levels.high > levels.low + 1)
    {}

    void sort_row(const uint8_t* ridge, int y, Bitmap edges) const
    {
        pack_below(low_.data, edges.width, ridge, followed_.row(y));
        pack_below(below_high_.data, edges.width, ridge, edges.row(y));
    }

    void grow(Bitmap edges) const
    {
        if (grows_) edge_hysteresis(followed_, edges);
    }

private:
    GreyPlane low_, below_high_;
    BitPlane followed_;
    bool grows_;
};

EdgeMask find_edges(ConstGrey grey, const EdgeLevels& levels)
{
    std::array<uint8_t, full_magnitude + 1> scaled;
    for (int m = 0; m <= full_magnitude; ++m) {
        scaled[m] = static_cast<uint8_t>(std::min(m * levels.scale, 255.0));
    }

    GradientRing ring(grey);
    const GreyPlane ridge = GreyPlane::filled(1, grey.width, 0);
    const RidgeSorter sorter(grey, levels);
    EdgeMask mask{BitPlane::filled(grey.height, grey.width, 0)};

    for (int newest = 0; newest < grey.height - 1; ++newest) {
        uint8_t* magnitudes = ring.sobel_gradients(newest).magnitudes;
        if (levels.scale > 1) std::for_each_n(magnitudes, grey.width, [&](uint8_t& m) { m = scaled[m]; });
        const int y = newest - 1;
        if (y < 1) continue;
        const RowTriple around{ring[y - 1].magnitudes, ring[y].magnitudes, magnitudes};
        mask.candidates += edge_nonmax_row(around, ring[y], grey.width, levels.ridge, ridge.data);
        sorter.sort_row(ridge.data, y, mask.edges);
    }
    sorter.grow(mask.edges);
    return mask;
}

/// The ridges of a page whose gradients are all held, row by row into `ridges`; returns their number.
int64_t edge_nonmax_whole(GradientRing& gradients, uint8_t low, Grey ridges)
{
    int64_t candidates = 0;
    for (int y = 1; y < ridges.height - 2; ++y) {
        const RowTriple around{gradients[y - 1].magnitudes, gradients[y].magnitudes,
                               gradients[y + 1].magnitudes};
        candidates += edge_nonmax_row(around, gradients[y], ridges.width, low, ridges.row(y));
    }
    return candidates;
}

uint8_t smoothed_border_pixel(ConstGrey src, int x, int y)
{
    int sides = 0, corners = 0;
    const Rect window = intersected(Rect{x, x + 1, y, y + 1}.grown(1), src.bounds());
    for (int row = window.y0; row < window.y1; ++row) {
        for (int column = window.x0; column < window.x1; ++column) {
            if ((row == y) != (column == x)) sides += src.row(row)[column];
            if (row != y && column != x) corners += src.row(row)[column];
        }
    }
    const int centre = src.row(y)[x];
    const bool in_corner = window.width() < 3 && window.height() < 3;
    return static_cast<uint8_t>(in_corner ? 0.222 * sides + 0.444 * centre + 0.111 * corners
                                          : 0.167 * sides + 0.333 * centre + 0.083 * corners);
}

}  // namespace

EdgeMask gradl_edge_mask(ConstGrey grey, GradlParams& params)
{
    if (grey.height < min_side || grey.width < min_side) {
        return {BitPlane::filled(grey.height, grey.width, 0)};
    }

    GreyPlane smoothed;
    if (params.internal_gaussian_smoothing) {
        smoothed = GreyPlane(grey.height, grey.width);
        bi_smooth3x3(grey, smoothed);
        grey = smoothed;
    }
    EdgeLevels levels{params.delta2, params.delta2, params.delta1};
    if (params.normalize_magnitude == Normalisation::stretch_magnitudes) {
        levels.scale = normalising_scale(grey);
    } else if (params.normalize_magnitude == Normalisation::lower_levels) {
        const double scale = normalising_scale(grey);
        levels.ridge /= 2;
        levels.low = params.delta2 = static_cast<uint8_t>(params.delta2 / scale);
        levels.high = params.delta1 = static_cast<uint8_t>(params.delta1 / scale);
    }
    return find_edges(grey, levels);
}

EdgeMask edge_mask_whole(ConstGrey grey, uint8_t low, uint8_t high)
{
    EdgeMask mask{BitPlane::filled(grey.height, grey.width, 0)};
    if (grey.height < min_side || grey.width < min_side) return mask;

    GradientRing gradients(grey, grey.height);
    for (int y = 0; y < grey.height; ++y) gradients.sobel_gradients(y);
    const GreyPlane ridges = GreyPlane::filled(grey.height, grey.width, 0);
    mask.candidates = edge_nonmax_whole(gradients, low, ridges);

    const RidgeSorter sorter(grey, {low, low, high});
    for (int y = 0; y < grey.height; ++y) sorter.sort_row(ridges.row(y), y, mask.edges);
    sorter.grow(mask.edges);
    return mask;
}

void bi_smooth3x3(ConstGrey src, Grey dst)
{
    for (int y = 0; y < src.height; ++y) {
        const bool inner = y > 0 && y < src.height - 1 && src.width > 2;
        if (inner) inner_binomial(RowTriple::at(src, y), src.width, dst.row(y));
        for (int64_t x = 0; x < src.width; x += inner ? src.width - 1 : 1) {
            dst.row(y)[x] = smoothed_border_pixel(src, static_cast<int>(x), y);
        }
    }
}

}  // namespace talmir

/*
 * Smooths each inner pixel from its eight neighbours, weighted so that values across an edge count
 * little. Two filters share a table of weights by grey difference, and the third weighs opposite
 * pairs by direction. All read whole neighbourhoods from `src` while they write `dst`.
 */
#include "engine/binarise/grey/edge_preserving.h"

#include <array>
#include <cmath>

#include "engine/binarise/grey/lines.h"

namespace talmir {
namespace {

/// Clockwise from the upper left.
std::array<int, 8> neighbours_of(RowTriple rows, int x)
{
    return {rows.above[x - 1], rows.above[x], rows.above[x + 1], rows.row[x + 1],
            rows.below[x + 1], rows.below[x], rows.below[x - 1], rows.row[x - 1]};
}

// Weights are 16-bit fractions, so eight weighted pixels stay far below the limit of an int.
class RangeMean {
public:
    explicit RangeMean(double sigma)
    {
        constexpr int unit = 32768;
        weights_[0] = unit;
        for (int d = 1; d <= UINT8_MAX; ++d) {
            // The floor of 1 keeps `total` above 0 even when every neighbour is far from the
            // pixel. For sigma 10, a difference of 10 weighs 12054.
            weights_[d] = std::max(static_cast<int>(unit * std::exp(-d * d / (sigma * sigma))), 1);
        }
    }

    int operator()(RowTriple rows, RowTriple guide, int x) const
    {
        const auto values = neighbours_of(rows, x), guides = neighbours_of(guide, x);
        int sum = 0, total = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            const int weight = weights_[std::abs(guide.row[x] - guides[i])];
            sum += weight * values[i], total += weight;
        }
        return sum / total;
    }

private:
    std::array<int, 256> weights_;
};

}  // namespace

void bi_joint_range_filter3x3(double sigma, ConstGrey src, ConstGrey guide, Grey dst)
{
    const RangeMean mean(sigma);
    map_inner_pixels(src, dst,
                     [&](RowTriple rows, int x, int y) { return mean(rows, RowTriple::at(guide, y), x); });
}

void bi_range_filter3x3(double sigma, ConstGrey src, Grey dst)
{
    const RangeMean mean(sigma);
    map_inner_pixels(src, dst,
                     [&](RowTriple rows, int x, int) { return (mean(rows, rows, x) + rows.row[x]) / 2; });
}

void bi_edge_directed_filter3x3(int strength, ConstGrey src, Grey dst)
{
    map_inner_pixels(src, dst, [strength](RowTriple rows, int x, int) -> int64_t {
        const auto ring = neighbours_of(rows, x);
        // The three neighbours on one side of the line through ring[i] and ring[i + 4]; starting
        // from i + 4 gives the other side.
        const auto three_after = [&](int i) {
            return ring[(i + 1) % 8] + ring[(i + 2) % 8] + ring[(i + 3) % 8];
        };
        int64_t pairs = 0, contrasts = 0;
        for (int i = 0; i < 4; ++i) {
            const int contrast = std::abs(three_after(i) - three_after(i + 4));
            pairs += contrast * (ring[i] + ring[i + 4]), contrasts += contrast;
        }
        const int centre = rows.row[x];
        // `pairs` holds sums of two pixels, so 4 times it gives the neighbours weight 8. On a flat
        // ring `contrasts` is 0 and the pixel stays. Take a left column of 0, all else 200 and
        // strength 8: the pairs give 400000, the contrasts 1400, and the result is 171.
        return contrasts ? (contrasts * centre * strength + 4 * pairs) / (strength + 8) / contrasts : centre;
    });
}

}  // namespace talmir

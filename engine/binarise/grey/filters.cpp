/*
 * Computes local minima, maxima and one-sided means. Each template takes the direction as a
 * comparison, so a darker and a brighter filter share one body. The 3 x 3 filters go through
 * `map_inner_pixels`, which leaves an image under three pixels high or wide as a plain copy; the
 * line filters go through `map_lines` and handle the ends themselves.
 */
#include "engine/binarise/grey/filters.h"

#include <functional>

#include "engine/binarise/grey/lines.h"

namespace talmir {
namespace {

/// `Beyond(a, b)` holds when a is further towards the extreme that a filter seeks.
using Darker = std::less<int>;
using Brighter = std::greater<int>;

template <class Beyond>
int extreme(int a, int b)
{
    return Beyond()(a, b) ? a : b;
}

template <class Beyond>
void centre_or_mean(ConstGrey src, Grey dst)
{
    map_inner_pixels(src, dst, [](RowTriple rows, int x, int) {
        // The sum includes the pixel itself, which is taken out before the division by 8.
        return extreme<Beyond>(rows.row[x], (rows.sum(x) - rows.row[x]) / 8);
    });
}

template <class Beyond>
void mean_beyond_centre(ConstGrey src, Grey dst)
{
    map_inner_pixels(src, dst, [](RowTriple rows, int x, int) {
        // The comparison is strict, so the pixel never counts itself, nor its equals. For a pixel
        // of 100 whose only darker neighbours are 40 and 61, the darker mean is 101 / 2 = 50.
        const auto counts = [centre = rows.row[x]](int value) { return Beyond()(value, centre); };
        const int count = rows.sum_of<int>(x, counts);
        return count ? rows.sum_of<int>(x, [&](int value) { return counts(value) ? value : 0; }) / count
                     : rows.row[x];
    });
}

/// Outside the image lies white, which a minimum ignores and a maximum takes.
template <class Beyond>
void line_extremes(Axis axis, int radius, ConstGrey src, Grey dst)
{
    map_lines(axis, src, dst, [radius](Line line, int i) {
        const int before = std::min(radius, i), after = std::min(radius, line.size - 1 - i);
        // A cut window starts from 255; the loop still visits line[i], so nothing is lost. With
        // radius 2 and i = 1, `before` is 1: a minimum covers pixels 0 to 3, and a maximum is 255.
        int result = before < radius || after < radius ? UINT8_MAX : line[i];
        // Every pixel scans its whole window, so the time grows with the radius.
        for (int j = i - before; j <= i + after; ++j) result = extreme<Beyond>(result, line[j]);
        return result;
    });
}

}  // namespace

void min_filter3x3(ConstGrey src, Grey dst)
{
    map_inner_pixels(src, dst, [](RowTriple rows, int x, int) { return rows.least(x); });
}

void max_filter3x3(ConstGrey src, Grey dst)
{
    map_inner_pixels(src, dst, [](RowTriple rows, int x, int) { return rows.greatest(x); });
}

void min_centre_mean3x3(ConstGrey src, Grey dst)
{
    centre_or_mean<Darker>(src, dst);
}

void max_centre_mean3x3(ConstGrey src, Grey dst)
{
    centre_or_mean<Brighter>(src, dst);
}

void mean_darker3x3(ConstGrey src, Grey dst)
{
    mean_beyond_centre<Darker>(src, dst);
}

void mean_brighter3x3(ConstGrey src, Grey dst)
{
    mean_beyond_centre<Brighter>(src, dst);
}

void min_filter1x3(ConstGrey src, Grey dst)
{
    line_extremes<Darker>(Axis::horizontal, 1, src, dst);
}

void min_filter3x1(ConstGrey src, Grey dst)
{
    min_filter_vertical(1, src, dst);
}

void min_filter_vertical(int radius, ConstGrey src, Grey dst)
{
    line_extremes<Darker>(Axis::vertical, radius, src, dst);
}

void max_filter1x3(ConstGrey src, Grey dst)
{
    line_extremes<Brighter>(Axis::horizontal, 1, src, dst);
}

void max_filter3x1(ConstGrey src, Grey dst)
{
    max_filter_vertical(1, src, dst);
}

void max_filter_vertical(int radius, ConstGrey src, Grey dst)
{
    line_extremes<Brighter>(Axis::vertical, radius, src, dst);
}

}  // namespace talmir

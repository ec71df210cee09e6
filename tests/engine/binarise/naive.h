// Per-pixel building blocks for the models that the fast methods are compared with, and pages to try.
#pragma once

#include "tests/support/pictures.h"

namespace talmir::test {

/// Integers on a grid.
struct Field {
    int height, width;
    std::vector<int> values = std::vector<int>(size_t(height) * width);

    static Field of(ConstGrey grey);

    int& operator()(int x, int y) { return values[size_t(y) * width + x]; }
    int operator()(int x, int y) const { return values[size_t(y) * width + x]; }
    bool is_inner(int x, int y) const { return x > 0 && y > 0 && x < width - 1 && y < height - 1; }
    Rect bounds() const { return {0, width, 0, height}; }
};

template <class Rule>
Field field_from(int height, int width, Rule rule)
{
    Field field{height, width};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) field(x, y) = rule(x, y);
    }
    return field;
}

/// `rule(x, y)` at each place of `shape`.
template <class Rule>
Field each(const Field& shape, Rule rule)
{
    return field_from(shape.height, shape.width, rule);
}

struct Summary {
    int least = INT32_MAX, greatest = 0, sum = 0, cells = 0, nonzero = 0;

    int mean_nonzero() const { return nonzero ? sum / nonzero : 0; }
};

/// Of the part of `window` that lies in the field.
Summary summary(const Field& field, Rect window);

inline Rect around(int x, int y, int reach = 1)
{
    return Rect{x, x + 1, y, y + 1}.grown(reach);
}

inline Rect block_at(int column, int row)
{
    return {4 * column, 4 * column + 4, 4 * row, 4 * row + 4};
}

Field empty_grid(const Field& page);
Field maximum(const Field& a, const Field& b);
/// The two sweeps that give empty cells the least value in reach.
Field with_minima_spread(Field grid);

/// Black where the field is not 0, with white padding.
BitPlane bitmap_of(const Field& black);
GreyPlane grey_of(const Field& field);

/// Otsu's level of the field's values, from 0 to 255, straight from its definition.
int naive_otsu_level(const Field& field);

/// Strokes and patches of any contrast, sharp or blurred, under anything from no grain to pure noise.
GreyPlane random_scan(Random& random, int height, int width);

/// Grainy paper with a screen of dots `period` pixels apart inside `area`.
GreyPlane halftone_scan(Random& random, int height, int width, Rect area, double period);

}  // namespace talmir::test

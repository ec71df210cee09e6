// The two loops behind the small grey operators.
#pragma once

#include "engine/binarise/grey/row_triple.h"

namespace talmir {

/// A row or a column. Beyond its ends it repeats them.
struct Line {
    const uint8_t* first;
    ptrdiff_t step;
    int size;

    int operator[](int64_t i) const { return first[std::clamp<int64_t>(i, 0, size - 1) * step]; }
};

/// Pixel i of each line of `dst` along `axis` becomes `rule(the same line of src, i)`.
template <class Rule>
void map_lines(Axis axis, ConstGrey src, Grey dst, Rule rule)
{
    for (int y = 0; y < dst.height; ++y) {
        uint8_t* out = dst.row(y);
        for (int x = 0; x < dst.width; ++x) {
            out[x] = static_cast<uint8_t>(axis == Axis::horizontal
                                              ? rule(Line{src.row(y), 1, src.width}, x)
                                              : rule(Line{src.data + x, src.stride, src.height}, y));
        }
    }
}

/// Copies the border; each inner pixel of `dst`, which is not `src`, becomes `rule(rows around it, x, y)`.
template <class Rule>
void map_inner_pixels(ConstGrey src, Grey dst, Rule rule)
{
    copy_rows(src, dst);
    for (int y = 1; y < src.height - 1; ++y) {
        const RowTriple rows = RowTriple::at(src, y);
        uint8_t* out = dst.row(y);
        for (int x = 1; x < src.width - 1; ++x) out[x] = static_cast<uint8_t>(rule(rows, x, y));
    }
}

}  // namespace talmir

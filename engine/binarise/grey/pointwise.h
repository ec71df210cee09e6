// Operations on each pixel of two grey images of one size.
#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// a = combine(a, b)
template <class Combine>
void combine_in_place(Grey a, ConstGrey b, Combine combine)
{
    for (int y = 0; y < a.height; ++y) {
        std::transform(a.row(y), a.row(y) + a.width, b.row(y), a.row(y),
                       [combine](uint8_t first, uint8_t second) {
                           return static_cast<uint8_t>(combine(first, second));
                       });
    }
}

void max_in_place(Grey a, ConstGrey b);
void min_in_place(Grey a, ConstGrey b);
void and_in_place(Grey a, ConstGrey b);
/// a = min(a + 255 - b, 255)
void add_inverse_in_place(Grey a, ConstGrey b);

inline void copy_grey(ConstGrey src, Grey dst)
{
    copy_rows(src, dst);
}

/// Blackens the pixels of `bitmap` where `grey` is not 0, and leaves the others.
void mark_nonzero_bits(ConstGrey grey, Bitmap bitmap);

}  // namespace talmir

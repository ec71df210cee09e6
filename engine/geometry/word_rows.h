#pragma once

#include "engine/core/boundary.h"

namespace talmir {

/// The view of a caller's bitmap whose rows must have room for whole 32-bit words.
template <class Byte>
View<Byte, 1> checked_word_rows(Byte* data, int64_t height, int64_t width, int64_t stride)
{
    require(stride >= word_stride(width));
    return checked_bitmap(data, height, width, stride);
}

}  // namespace talmir

#pragma once

#include "engine/core/raster/views.h"

namespace talmir {

/// Whether the two buffers share a byte.
inline bool overlap(ConstBitmap a, ConstBitmap b)
{
    const auto a0 = reinterpret_cast<uintptr_t>(a.data), b0 = reinterpret_cast<uintptr_t>(b.data);
    return !a.empty() && std::max(a0, b0) < std::min(a0 + a.size_bytes(), b0 + b.size_bytes());
}

}  // namespace talmir

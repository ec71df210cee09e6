/*
 * Carries a height and width in 64 bits, before any narrowing.
 */
#pragma once

#include <cstdint>

namespace talmir {

struct PageSize {
    int64_t height, width;

    bool operator==(const PageSize&) const = default;
};

}  // namespace talmir

// Symbol matching done the slow and obvious way, on sets of pixels.
#pragma once

#include <set>

#include "engine/segment/symbols/comparison.h"

namespace talmir::test {

using PixelSet = std::set<std::pair<int, int>>;

/// Its pixels are x, y pairs in frame coordinates.
struct NaiveFrame {
    static NaiveFrame around(const PixelSet& pixels);

    PixelSet pixels;
    int width, height;
};

Alignment naive_compare(const NaiveFrame& a, const NaiveFrame& b);

struct PlacedInstance {
    int index, x, y;
    bool operator==(const PlacedInstance&) const = default;
};

struct ListedSymbol {
    int index;
    std::vector<PlacedInstance> instances;
    bool operator==(const ListedSymbol&) const = default;
};

/// The symbols of the components that have more than one pixel.
std::vector<ListedSymbol> naive_symbols(ConstBitmap page, int threshold);

}  // namespace talmir::test

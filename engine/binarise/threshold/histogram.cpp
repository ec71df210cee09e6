// Neighbouring pixels are often equal, and increments of one counter wait for each other. So each of eight
// consecutive pixels counts in a table of its own.
#include "engine/binarise/threshold/histogram.h"

namespace talmir {
namespace {

constexpr int tables = 8;

/// `grey` has fewer than 2^32 pixels.
void count_part(ConstGrey grey, Histogram& histogram)
{
    // The spare entries keep the counters of one level out of each other's cache sets.
    uint32_t counts[tables][256 + 8] = {};
    for (int y = 0; y < grey.height; ++y) {
        const uint8_t* pixel = grey.row(y);
        const uint8_t* end = pixel + grey.width;
        for (; end - pixel >= tables; pixel += tables) {
            for (int i = 0; i < tables; ++i) ++counts[i][pixel[i]];
        }
        for (; pixel < end; ++pixel) ++counts[0][*pixel];
    }
    for (const auto& table : counts) {
        for (size_t level = 0; level < histogram.size(); ++level) histogram[level] += table[level];
    }
}

}  // namespace

void count_levels(ConstGrey grey, Histogram& histogram)
{
    if (grey.empty()) return;
    for (int y = 0, rows; y < grey.height; y += rows) {
        rows = std::min(INT32_MAX / grey.width, grey.height - y);
        count_part(grey.rows(y, y + rows), histogram);
    }
}

}  // namespace talmir

// Counting levels is bound by the increments of counters in memory, about one a cycle whatever the counters
// are. So a large page counts neighbouring pixels two at a time, in a table of a counter for each pair of
// levels, which halves the increments; the table is folded into the 256 levels at the end. Its clearing and
// folding cost what some 10^5 pixels cost, so a small page counts its pixels one at a time. Neighbouring
// pixels are often equal, and increments of one counter wait for each other, so each of eight consecutive
// pixels then counts in a table of its own.
#include "engine/binarise/threshold/histogram.h"

#include <cstring>

namespace talmir {
namespace {

constexpr int level_count = 256;
constexpr int pair_count = level_count * level_count;
/// From about this many pixels on, counting by pairs repays the clearing and folding of their table.
constexpr int64_t pair_counting_pixels = int64_t{1} << 18;
/// Pixels that are loaded at once when they are counted by pairs.
constexpr int pair_group = 16;

}  // namespace

LevelCounter::LevelCounter(int64_t expected_pixels)
    : pairs_(expected_pixels >= pair_counting_pixels ? pair_count : 0), singles_{}
{
    std::fill(pairs_.begin(), pairs_.end(), 0);
}

void LevelCounter::add(const uint8_t* pixel, int count)
{
    if (count <= 0) return;
    if (unfolded_ + count > UINT32_MAX) fold();
    unfolded_ += count;
    const uint8_t* const end = pixel + count;
    if (pairs_.size() != 0) {
        // The two bytes of a pair, in either order, are its index.
        uint32_t* const pairs = pairs_.data();
        for (; end - pixel >= pair_group; pixel += pair_group) {
            uint16_t group[pair_group / 2];
            std::memcpy(group, pixel, sizeof group);
            for (const uint16_t pair : group) ++pairs[pair];
        }
        for (; end - pixel >= 2; pixel += 2) {
            uint16_t pair;
            std::memcpy(&pair, pixel, sizeof pair);
            ++pairs[pair];
        }
    } else {
        for (; end - pixel >= tables; pixel += tables) {
            for (int i = 0; i < tables; ++i) ++singles_[i][pixel[i]];
        }
    }
    for (; pixel < end; ++pixel) ++singles_[0][*pixel];
}

void LevelCounter::add(ConstGrey grey)
{
    for (int y = 0; y < grey.height; ++y) add(grey.row(y), grey.width);
}

const Histogram& LevelCounter::levels()
{
    fold();
    return levels_;
}

void LevelCounter::fold()
{
    if (pairs_.size() != 0) {
        // A pair counts once by its high byte and once by its low byte. Fewer than 2^32 pairs are
        // unfolded, so no sum of their counts overflows.
        std::array<uint32_t, level_count> by_low{};
        for (int high = 0; high < level_count; ++high) {
            const uint32_t* const row = pairs_.data() + high * level_count;
            uint32_t by_high = 0;
            for (int low = 0; low < level_count; ++low) by_high += row[low], by_low[low] += row[low];
            levels_[high] += by_high;
        }
        for (int level = 0; level < level_count; ++level) levels_[level] += by_low[level];
        std::fill(pairs_.begin(), pairs_.end(), 0);
    }
    for (auto& table : singles_) {
        for (int level = 0; level < level_count; ++level) levels_[level] += table[level];
        std::fill(std::begin(table), std::end(table), 0);
    }
    unfolded_ = 0;
}

void count_levels(ConstGrey grey, Histogram& histogram)
{
    if (grey.empty()) return;
    LevelCounter counter(int64_t{grey.height} * grey.width);
    counter.add(grey);
    const Histogram& counted = counter.levels();
    for (int level = 0; level < level_count; ++level) histogram[level] += counted[level];
}

}  // namespace talmir

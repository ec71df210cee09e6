// Only a representative of nearly the same box and pixel count can accept a component, so no other is looked
// at. The candidates do not come in the order of adding; but once one accepts, only older ones are compared.
#include "engine/segment/symbols/symbol_index.h"

#include "engine/segment/symbols/comparison.h"

namespace talmir {
namespace {

/// The likeliest first, because an early match spares comparisons.
constexpr int size_differences[] = {0, -1, 1, -2, 2};

/// Frames may differ by two pixels only from this size on.
constexpr int min_loose_frame = 17;

bool sizes_agree(int size, int difference)
{
    const int smaller = std::min(size, size + difference);
    return std::abs(difference) < 2 ? smaller > 0 : frame_size(smaller) >= min_loose_frame;
}

int size_key(int width, int height)
{
    return static_cast<int>(static_cast<uint32_t>(width) << 16 | height);
}

/// The largest number of shared pixels with which `component` refuses a match; -1 when it takes even none.
int32_t too_few_shared(const stt_box& component, MatchLimits limits)
{
    const int64_t pixels = component.nb_pixels;
    const int64_t hundredths =
        std::max(pixels * limits.overlap, pixels * 100 - int64_t{component.boundary} * limits.residue);
    return hundredths < 0 ? -1 : static_cast<int32_t>(std::min(hundredths / 100, pixels));
}

}  // namespace

MatchLimits MatchLimits::for_threshold(int threshold)
{
    // Straight lines from the limits at a threshold of 50 to 100, 100 and 0 at a threshold of 100.
    const auto limit = [&](int at_50, int at_100) {
        return at_50 + (threshold - 50) * (at_100 - at_50) / 50;
    };
    return {limit(72, 100), limit(80, 100), limit(28, 0)};
}

void SymbolIndex::add(int32_t symbol)
{
    const stt_box& shape = set_.representative(symbol);
    std::vector<Entry>& entries = by_size_[size_key(shape.width(), shape.height())];
    entries.insert(
        std::ranges::upper_bound(entries, shape.nb_pixels, {}, &Entry::pixels),
        {shape.nb_pixels, too_few_shared(shape, limits_), added_++, symbol, set_.symbols[symbol].first});
}

std::span<const SymbolIndex::Entry> SymbolIndex::candidates(int width, int height, int pixels) const
{
    const auto filed = by_size_.find(size_key(width, height));
    if (filed == by_size_.end()) return {};
    const std::vector<Entry>& entries = filed->second;
    const auto large_enough = [&](int64_t one, int64_t other) { return one * 100 > other * limits_.size; };
    const auto first = std::ranges::partition_point(
        entries, [&](const Entry& e) { return !large_enough(e.pixels, pixels); });
    return {first, std::partition_point(first, entries.end(),
                                        [&](const Entry& e) { return large_enough(pixels, e.pixels); })};
}

std::optional<SymbolIndex::Match> SymbolIndex::first_match(int32_t instance, int considered) const
{
    const stt_box& component = set_.instances[instance];
    const int32_t own_demand = too_few_shared(component, limits_);
    OwnedFrame own_spare, other_spare;
    const Frame frame = frames_.frame(instance, own_spare);

    std::optional<Match> match;
    const auto try_entry = [&](const Entry& entry) {
        const int to_beat = std::max(own_demand, entry.too_few_shared);
        if (entry.rank >= considered || std::min(component.nb_pixels, entry.pixels) <= to_beat) return;
        const Alignment best =
            tm_compare_shifted(frame, frames_.frame(entry.representative, other_spare), to_beat);
        if (best.score <= to_beat) return;
        match = {entry.symbol, best.offset};
        considered = entry.rank;
    };

    for (const int dh : size_differences) {
        for (const int dw : size_differences) {
            if (!sizes_agree(component.height(), dh) || !sizes_agree(component.width(), dw)) continue;
            std::ranges::for_each(
                candidates(component.width() + dw, component.height() + dh, component.nb_pixels), try_entry);
        }
    }
    return match;
}

}  // namespace talmir

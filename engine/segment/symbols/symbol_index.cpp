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

// The smaller of the two sizes decides, so the answer is the same whichever shape is the
// component. A size of 1 has no partner of size 0.
bool sizes_agree(int size, int difference)
{
    const int smaller = std::min(size, size + difference);
    return std::abs(difference) < 2 ? smaller > 0 : frame_size(smaller) >= min_loose_frame;
}

// Width in the upper 16 bits and height in the lower: 20 by 30 gives 1310750. Keys are distinct as
// long as both fit in 16 bits.
int size_key(int width, int height)
{
    return static_cast<int>(static_cast<uint32_t>(width) << 16 | height);
}

ShiftedFingerprints under_allowed_shifts(Word fingerprint, int wider, int higher)
{
    ShiftedFingerprints shifted;
    for (const Offset shift : shifts_in_order) {
        if (is_allowed(shift, wider, higher)) shifted.add(fingerprint, shift);
    }
    return shifted;
}

// The largest number of shared pixels that still fails a limit; a score must exceed it. With 200
// pixels, a boundary of 60, an overlap of 72 and a residue of 28, the limits are 14400 and 18320
// hundredths, so 183 is too few and 184 is enough. A negative limit gives -1, since division would
// round it up to 0.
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
        // At a threshold of 75 the limits are 86, 90 and 14.
        return at_50 + (threshold - 50) * (at_100 - at_50) / 50;
    };
    return {limit(72, 100), limit(80, 100), limit(28, 0)};
}

Contender SymbolIndex::contender(const stt_box& component) const
{
    // The rank is the number of symbols added so far, which is the place that the next one will
    // take.
    return {fingerprint_of(component, set_.runs), component.nb_pixels, too_few_shared(component, limits_),
            static_cast<int32_t>(by_rank_.size())};
}

void SymbolIndex::add(int32_t symbol)
{
    const stt_box& shape = set_.representative(symbol);
    std::vector<Contender>& filed = by_size_[size_key(shape.width(), shape.height())];
    // The contender must be made before the symbol joins `by_rank_`, or its rank would be one too
    // high. The insertion keeps the pixel counts ascending, as the binary searches in `candidates`
    // require.
    filed.insert(std::ranges::upper_bound(filed, shape.nb_pixels, {}, &Contender::pixels), contender(shape));
    by_rank_.push_back(symbol);
}

std::span<const Contender> SymbolIndex::candidates(int width, int height, int pixels) const
{
    const auto found = by_size_.find(size_key(width, height));
    if (found == by_size_.end()) return {};
    const std::vector<Contender>& filed = found->second;
    // The size limit is applied both ways. With a limit of 80 and 100 pixels, counts from 81 to
    // 124 remain. The returned span points into the filed vector, so it must not be kept across an
    // `add`.
    const auto large_enough = [&](int64_t one, int64_t other) { return one * 100 > other * limits_.size; };
    const auto too_small = [&](const Contender& c) { return !large_enough(c.pixels, pixels); };
    const auto not_too_large = [&](const Contender& c) { return large_enough(pixels, c.pixels); };
    const auto first = std::ranges::partition_point(filed, too_small);
    return {first, std::partition_point(first, filed.end(), not_too_large)};
}

std::optional<SymbolIndex::Match> SymbolIndex::first_match(int32_t instance, int considered) const
{
    const stt_box& component = set_.instances[instance];
    const Contender own = contender(component);
    OwnedFrame own_spare, other_spare;
    const Frame frame = frames_.frame(instance, own_spare);

    std::optional<Match> match;
    const auto compare_with = [&](const Contender& other) {
        const int32_t symbol = by_rank_[other.rank];
        // The limits must hold for both shapes, so the stricter one decides.
        const int to_beat = std::max(own.too_few_shared, other.too_few_shared);
        const Alignment best =
            tm_compare_shifted(frame, frames_.frame(set_.symbols[symbol].first, other_spare), to_beat);
        if (best.score <= to_beat) return;
        match = {symbol, best.offset};
        // From here on only symbols added earlier can replace this match, so the last match found
        // is the one of lowest rank, whatever the order of the box sizes.
        considered = other.rank;
    };

    for (const int higher : size_differences) {
        for (const int wider : size_differences) {
            if (!sizes_agree(component.height(), higher) || !sizes_agree(component.width(), wider)) continue;
            const auto others =
                candidates(component.width() + wider, component.height() + higher, own.pixels);
            if (others.empty()) continue;
            // Which shifts are allowed depends on the size difference, so they are worked out once
            // for each box size that has candidates.
            const ShiftedFingerprints shifted = under_allowed_shifts(own.fingerprint, wider, higher);
            const Contender *other = others.data(), *end = other + others.size();
            // `considered` is passed anew each time, so that a match narrows the rest of this
            // search too.
            while ((other = first_plausible(own, shifted, {other, end}, considered)) != end) {
                compare_with(*other++);
            }
        }
    }
    return match;
}

}  // namespace talmir

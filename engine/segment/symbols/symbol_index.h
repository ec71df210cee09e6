// Finding the first symbol that accepts a component.
#pragma once

#include <optional>
#include <unordered_map>

#include "engine/segment/symbols/fingerprint.h"
#include "engine/segment/symbols/frames.h"

namespace talmir {

/// Percentages that must hold for both components of a match.
struct MatchLimits {
    static MatchLimits for_threshold(int threshold);

    int overlap;  ///< The shared pixels exceed this much of its pixels.
    int size;     ///< The pixels of the other exceed this much of its pixels.
    int residue;  ///< Its pixels that are not shared stay below this much of its boundary.
};

/// Symbols in the order of adding, filed by the size and the pixel count of their representatives.
class SymbolIndex {
public:
    struct Match {
        int32_t symbol;
        Offset offset;
    };

    SymbolIndex(const SymbolSet& set, const FrameStore& frames, MatchLimits limits)
        : set_(set), frames_(frames), limits_(limits)
    {}

    /// The symbol's representative must not change afterwards.
    void add(int32_t symbol);

    /// The first symbol that accepts `instance`, among the `considered` ones that were added first.
    std::optional<Match> first_match(int32_t instance, int considered = INT_MAX) const;

private:
    Contender contender(const stt_box& component) const;

    /// The representatives of one box size whose pixel count is close enough to `pixels`.
    std::span<const Contender> candidates(int width, int height, int pixels) const;

    const SymbolSet& set_;
    const FrameStore& frames_;
    MatchLimits limits_;
    std::vector<int32_t> by_rank_;
    std::unordered_map<int, std::vector<Contender>> by_size_;  ///< Each by ascending pixel count.
};

}  // namespace talmir

// Flooding along the runs of a row, 64 pixels at a time.
//
// Adding a seed to the run that holds it sends a carry to the run's left end, which flips every pixel on
// the way. A mirrored word gives the other direction.
#pragma once

#include <vector>

#include "engine/core/raster/bits.h"

namespace talmir {

enum class Direction { rightward, leftward };

/// `word` moved on by one pixel, with the pixel that enters from the word `behind` it.
template <Direction Towards>
constexpr Word advanced(Word word, Word behind)
{
    return Towards == Direction::rightward ? word >> 1 | behind << 63 : word << 1 | behind >> 63;
}

/// The pixels of `passable` that are seeds, or are reached from one without leaving it.
template <Direction Towards>
constexpr Word spread(Word seeds, Word passable)
{
    seeds &= passable;
    if (seeds == 0) return 0;
    if constexpr (Towards == Direction::leftward) {
        return (((passable + seeds) ^ passable) & passable) | seeds;
    } else {
        return mirrored(spread<Direction::leftward>(mirrored(seeds), mirrored(passable)));
    }
}

/// A set of the pixels of a row.
class PixelSet {
public:
    /// An empty set, for rows of at least one pixel.
    explicit PixelSet(int width) : width_(width), words_(words_for(width)) {}

    int words() const { return static_cast<int>(words_.size()); }
    Word& operator[](int i) { return words_[i]; }
    Word operator[](int i) const { return words_[i]; }

    /// Becomes the pixels of `row` that have the `colour`.
    void load(const uint8_t* row, Colour colour);
    /// Gives its pixels the `colour` in `row`, and the others the opposite.
    void store(uint8_t* row, Colour colour) const;
    /// Adds the first and the last pixel of the row.
    void add_ends();
    /// Becomes the whole runs of `runs` that it meets.
    void flood(const PixelSet& runs);

private:
    int width_;
    std::vector<Word> words_;
};

}  // namespace talmir

// Integral images: after one pass, the sum of a measure over any rectangle costs four look-ups.
#pragma once

#include <array>
#include <span>
#include <string>

#include "common/image/image.h"
#include "engine/core/memory/buffer.h"

namespace common {

/// The arrays a0 to a5, by what they sum.
enum class IntegralArray {
    flatness = 0,
    edge_lengths = 1,  ///< Of the steep edges along rows.
    horizontal = 2,    ///< Changes or edges along rows.
    vertical = 3,      ///< Changes or edges down columns.
    black = 4,
    white = 5,
};

/// Which of the arrays are built. With an image of another type, all stay empty.
enum class IntegralMode : int32_t {
    black = 0,  ///< a4: black pixels of a bitonal image, dark ones of a grey image.
    white = 1,  ///< a5: pixel values from 245 on, of any image. So does any value that is not named here.
    /// Bitonal: as `changes`. Grey: a2 steep edges along rows, a3 edges down columns, and, unless it reads
    /// `by_pixel`, a1 the lengths of the steep edges.
    edges = 2,
    /// a2 and a3: pixels that differ from their left and from their upper neighbour; by 40 or more in grey.
    changes = 3,
    sampled_changes = 4,  ///< Grey: `changes` among every `step`-th pixel of every `step`-th row.
    size_only = 5,
    flatness = 6,  ///< Grey: a0.
};

enum class IntegralSubMode : int32_t {
    by_row = 0,
    by_pixel = 1,  ///< `black` and `edges` read through `get_pixel`.
    /// `changes` of a bitonal image keeps only the first and the last of each eight columns and rows; a last,
    /// shorter group ends with the image.
    byte_grid = 2,
};

class IntegralImageStats {
    using enum IntegralArray;

public:
    /// Empty, or one entry for each grid point in row order: the measure summed up to and including that
    /// column and row, modulo 2^32.
    using Array = std::span<const uint32_t>;

    IntegralImageStats(const Image& image, IntegralMode mode,
                       IntegralSubMode sub_mode = IntegralSubMode::by_row, int step = 1);

    /// The size of the grid.
    int integral_stats_width() const { return width_; }
    int integral_stats_height() const { return height_; }

    Array array(IntegralArray which) const
    {
        const talmir::Buffer<uint32_t>& sums = arrays_[static_cast<size_t>(which)];
        return {sums.data(), sums.size()};
    }
    Array integral_stats_array_2() const { return array(horizontal); }
    Array integral_stats_array_3() const { return array(vertical); }
    Array integral_stats_array_4() const { return array(black); }

    // Sums over the grid points from `first` to `last`, both (x, y) and both included.
    uint32_t sum_rect_a0(const int first[2], const int last[2]) const
    {
        return sum_rect(flatness, first, last);
    }
    uint32_t sum_rect_a1(const int first[2], const int last[2]) const
    {
        return sum_rect(edge_lengths, first, last);
    }
    uint32_t sum_rect_a2(const int first[2], const int last[2]) const
    {
        return sum_rect(horizontal, first, last);
    }
    uint32_t sum_rect_a3(const int first[2], const int last[2]) const
    {
        return sum_rect(vertical, first, last);
    }
    uint32_t sum_rect_a4(const int first[2], const int last[2]) const { return sum_rect(black, first, last); }
    uint32_t sum_rect_a5(const int first[2], const int last[2]) const { return sum_rect(white, first, last); }

    /// Compares a2, a3 and a4, and nothing else.
    bool integral_stats_equal(const IntegralImageStats& other) const;

    /// Replaces `out` by one of the arrays, each row in brackets on a line of its own.
    void integral_stats_to_text(std::string& out, Array values) const;

private:
    uint32_t sum_rect(IntegralArray which, const int first[2], const int last[2]) const
    {
        const auto at = [&](int x, int y) {
            return x < 0 || y < 0 ? 0 : array(which)[size_t{1} * y * width_ + x];
        };
        return at(last[0], last[1]) - at(first[0] - 1, last[1]) - at(last[0], first[1] - 1) +
               at(first[0] - 1, first[1] - 1);
    }

    talmir::Buffer<uint32_t>& storage(IntegralArray which) { return arrays_[static_cast<size_t>(which)]; }
    void build_bitonal(talmir::ConstBitmap page, IntegralMode mode, IntegralSubMode sub_mode);
    void build_grey(talmir::ConstGrey page, IntegralMode mode, IntegralSubMode sub_mode);

    int width_, height_;
    std::array<talmir::Buffer<uint32_t>, static_cast<size_t>(white) + 1> arrays_;
};

}  // namespace common

// Sums of the masked pixels in a window that slides over an image.
//
// Each column keeps the sums of the rows that the window spans, so a step up or down adds one row and takes
// one away. Stretches of columns are then summed for the whole row at once.
#pragma once

#include <array>
#include <vector>

#include "engine/core/raster/packing.h"
#include "engine/core/raster/views.h"
#include "engine/segment/mrc/layers/row_kernels.h"

namespace talmir {

/// The longest side of a window whose sums fit 16 bits.
inline constexpr int max_window = 16;

/// The number and the sums of some pixels of one window.
template <int Channels>
struct Tally {
    static Tally of(const uint8_t* pixel)
    {
        Tally tally{1};
        std::copy_n(pixel, Channels, tally.sums.begin());
        return tally;
    }

    Tally operator+(Tally other) const
    {
        other.count += count;
        for (int c = 0; c < Channels; ++c) other.sums[c] += sums[c];
        return other;
    }

    /// One pixel of the truncated mean colour. The count must not be 0.
    Tally mean() const
    {
        Tally pixel{1};
        for (int c = 0; c < Channels; ++c) pixel.sums[c] = sums[c] * reciprocals[count] >> reciprocal_bits;
        return pixel;
    }

    /// Writes a tally of one pixel.
    void store(uint8_t* pixel) const
    {
        for (int c = 0; c < Channels; ++c) pixel[c] = static_cast<uint8_t>(sums[c]);
    }

    uint32_t count = 0;
    std::array<uint32_t, Channels> sums{};

private:
    /// Enough for the product to give the exact quotient of any sum of up to 256 bytes.
    static constexpr int reciprocal_bits = 24;
    static constexpr auto reciprocals = [] {
        std::array<uint32_t, max_window * max_window + 1> table{};
        for (uint32_t n = 1; n < table.size(); ++n) table[n] = (1 << reciprocal_bits) / n + 1;
        return table;
    }();
};

/// The window of a pixel starts `margin` to the left of it and above it, and is `size` pixels each way.
struct WindowShape {
    int margin, size;
};

/// The windows of one row.
template <int Channels>
struct RowOfWindows {
    Tally<Channels> operator[](ptrdiff_t x) const
    {
        Tally<Channels> tally{rows.counts[x]};
        for (int c = 0; c < Channels; ++c) tally.sums[c] = rows.channel(c)[x];
        return tally;
    }

    SumRows rows;
};

template <int Channels>
class MaskedSums {
public:
    /// The `chosen` byte of a pixel that counts.
    static constexpr uint8_t yes = 255;

    /// Counts the pixels of `image` that are black in `mask`, which may be smaller. They must keep their
    /// values, and the mask may gain pixels only through `include`.
    MaskedSums(ConstPixels<Channels> image, ConstBitmap mask, WindowShape shape)
        : image_(image),
          mask_(mask),
          shape_(shape),
          pitch_((image.width / max_window + 3) * max_window),
          columns_((Channels + 1) * pitch_),
          windows_(columns_.size()),
          chosen_(image.width)
    {}

    /// Moves to row `y`. The result lasts until the next move.
    RowOfWindows<Channels> move_to(int y)
    {
        const int y0 = std::max(y - shape_.margin, 0);
        const int y1 = std::min(y - shape_.margin + shape_.size, mask_.height);
        for (int row = y0_; row < y1_; ++row) {
            if (row < y0 || row >= y1) accumulate(Sign::minus, row);
        }
        for (int row = y0; row < y1; ++row) {
            if (row < y0_ || row >= y1_) accumulate(Sign::plus, row);
        }
        y0_ = y0, y1_ = y1;

        const uint16_t* first = columns().counts - shape_.margin;
        sum_stretches(first, shape_.size, Channels * pitch_ + image_.width, windows_.data());
        return {{windows_.data(), pitch_}};
    }

    /// Counts the `chosen` pixels of row `y` too, which the window spans and the mask is gaining.
    void include(int y, const uint8_t* chosen)
    {
        accumulate_row(Sign::plus, Channels, image_.row(y), chosen, mask_.width, columns());
    }

private:
    SumRows columns() { return {columns_.data() + max_window, pitch_}; }

    void accumulate(Sign sign, int y)
    {
        expand_bits(mask_.row(y), mask_.width, yes, 0, chosen_.data());
        accumulate_row(sign, Channels, image_.row(y), chosen_.data(), mask_.width, columns());
    }

    ConstPixels<Channels> image_;
    ConstBitmap mask_;
    WindowShape shape_;
    int y0_ = 0, y1_ = 0;  ///< The rows that `columns_` holds.
    int pitch_;            ///< Leaves empty columns on both sides of each row, for the windows at its ends.
    std::vector<uint16_t> columns_, windows_;
    std::vector<uint8_t> chosen_;
};

}  // namespace talmir

// A 1-bit row read as runs.
#pragma once

#include <functional>
#include <span>

#include "engine/core/memory/buffer.h"
#include "engine/core/raster/bits.h"

namespace talmir {

/// Columns x0 .. x1 - 1 of a row.
struct Span {
    int x0, x1;

    int length() const { return x1 - x0; }
    bool operator==(const Span&) const = default;
};

/// Writes the start and the exclusive end of each run of `colour` among the `length` pixels from
/// `start_bit` on, as columns of the row clipped to that segment, and returns how many bounds it wrote.
/// `bounds` needs room for `length` + 1, any of which it may overwrite.
int get_row_runs(Colour colour, const uint8_t* row, int start_bit, int length, uint32_t* bounds);

inline int get_row_black_runs(const uint8_t* row, int start_bit, int length, uint32_t* bounds)
{
    return get_row_runs(Colour::black, row, start_bit, length, bounds);
}

inline constexpr auto get_row_runs_bytewise = get_row_runs;

/// How many runs of `colour` the rows of `window` have.
int64_t count_runs(Colour colour, ConstBitmap page, Rect window);

/// The runs of one row, from left to right: a view of its bounds.
class RowRuns {
public:
    class iterator {
    public:
        explicit iterator(const uint32_t* bound) : bound_(bound) {}
        Span operator*() const { return {static_cast<int>(bound_[0]), static_cast<int>(bound_[1])}; }
        void operator++() { bound_ += 2; }
        bool operator==(const iterator&) const = default;

    private:
        const uint32_t* bound_;
    };

    RowRuns() = default;
    RowRuns(const uint32_t* bounds, int bound_count) : bounds_(bounds), size_(bound_count / 2) {}

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Span operator[](int i) const { return *iterator(bounds_ + 2 * ptrdiff_t{i}); }
    iterator begin() const { return iterator(bounds_); }
    iterator end() const { return iterator(bounds_ + 2 * ptrdiff_t{size_}); }

private:
    const uint32_t* bounds_ = nullptr;
    int size_ = 0;
};

/// Scans segments of up to `max_length` pixels. A result lasts until the next scan.
class RunScanner {
public:
    explicit RunScanner(int max_length) : bounds_(size_t{1} + std::max(max_length, 0)) {}

    RowRuns scan(const uint8_t* row, int x0, int x1, Colour colour = Colour::black)
    {
        return {bounds_.data(), get_row_runs(colour, row, x0, x1 - x0, bounds_.data())};
    }

private:
    Buffer<uint32_t> bounds_;
};

inline constexpr std::less<uint32_t> compare_ints_ascending;

/// The columns that a zone covers on the way down: each of its sides toggles those between its two ends.
class ColumnCover {
public:
    /// The ends may come in either order.
    void toggle(uint32_t one_end, uint32_t other_end)
    {
        for (const uint32_t bound : {one_end, other_end}) {
            const auto place = std::ranges::lower_bound(bounds_, bound, compare_ints_ascending);
            place != bounds_.end() && *place == bound ? bounds_.erase(place) : bounds_.insert(place, bound);
        }
    }

    /// Lasts until the next toggle.
    RowRuns spans() const { return {bounds_.data(), static_cast<int>(bounds_.size())}; }

private:
    std::vector<uint32_t> bounds_;
};

}  // namespace talmir

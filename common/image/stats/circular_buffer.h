#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "common/image/errors.h"
#include "engine/core/memory/allocation.h"

namespace common {

/// A ring of rows of plain values, all 0 at first. Write `ring_current()`, then call `advance()`.
template <class T>
class CircularBuffer2D {
public:
    CircularBuffer2D(int width, int rows) : width_(width), rows_(rows)
    {
        throw_unless(rows >= 1, "CircularBuffer2D: rows must be at least 1");
        const int64_t size = int64_t{width} * rows;
        throw_unless(size >= 0 && size <= INT_MAX, no_memory::constructing);
        data_.reset(static_cast<T*>(talmir::talmir_malloc(std::max<size_t>(size, 1) * sizeof(T))));
        throw_unless(data_ != nullptr, no_memory::constructing);
        std::fill_n(data_.get(), size, T{});
    }

    int width() const { return width_; }
    int rows() const { return rows_; }
    /// How many rows it holds.
    int ring_filled() const { return filled_; }

    /// The row to write next.
    T* ring_current() { return slot(current_); }
    /// The row written last.
    const T* newest() const { return slot(newest_); }
    /// The first row written until the ring is full; from then on the one that the next row replaces.
    const T* oldest() const { return slot(oldest_); }

    void advance()
    {
        filled_ = std::min(filled_, rows_ - 1) + 1;
        newest_ = current_;
        current_ = after(current_);
        if (filled_ == rows_) oldest_ = current_;
    }

    /// Does nothing when the ring is empty. One that it empties starts again at its first slot.
    void ring_drop_oldest()
    {
        if (filled_ == 0) return;
        oldest_ = after(oldest_);
        if (--filled_ == 0) oldest_ = newest_ = current_ = 0;
    }

private:
    T* slot(int index) const { return data_.get() + ptrdiff_t{index} * width_; }
    int after(int index) const { return index + 1 == rows_ ? 0 : index + 1; }

    talmir::Block<T> data_;
    int width_, rows_;
    int filled_ = 0, oldest_ = 0, newest_ = 0, current_ = 0;
};

}  // namespace common

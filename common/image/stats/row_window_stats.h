// Sums of a measure over a band of rows that slides down a grey image.
#pragma once

#include <boost/shared_ptr.hpp>

#include "common/image/image.h"
#include "common/image/stats/circular_buffer.h"
#include "common/image/stats/grey_measure.h"

namespace common {

/// Keeps the last integral rows in a ring: entry x of one is the measure summed over columns 0 to x of every
/// row fed up to it, modulo 2^32. `newest` minus `oldest` thus sums the rows after the oldest.
class RowWindowStats {
public:
    using Ring = CircularBuffer2D<uint32_t>;

    /// Feeds the top `first_rows` rows of `grey`, and at least one. `mode`, the step at which the caller
    /// will read, makes no difference.
    RowWindowStats(const Image& grey, int first_rows, int ring_rows, GreyMeasure kind, int mode = 1);

    /// Feeds the next row. For vertical edges the row above must lie `width` bytes before it.
    void row_window_update(const uint8_t* row);
    /// Drops the oldest row, for when the image has no more to feed.
    void row_window_advance() { ring_->ring_drop_oldest(); }

    boost::shared_ptr<Ring> row_window_buffer() const { return ring_; }
    int ring_filled() const { return ring_->ring_filled(); }

private:
    boost::shared_ptr<Ring> ring_;
    GreyIntegrator integrator_;
    const uint32_t* last_written_;
};

}  // namespace common

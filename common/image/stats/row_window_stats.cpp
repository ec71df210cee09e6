/*
 * Feeds grey rows to an integrator whose output goes straight into a ring, each row summed onto
 * the one written before it.
 */
#include "common/image/stats/row_window_stats.h"

#include <boost/make_shared.hpp>

namespace common {

// Before the first row, `newest()` is a row of zeros and serves as the row above.
RowWindowStats::RowWindowStats(const Image& grey, int first_rows, int ring_rows, GreyMeasure kind, int)
    : ring_(boost::make_shared<Ring>(grey.width(), ring_rows)),
      integrator_(kind, grey.width()),
      last_written_(ring_->newest())
{
    first_rows = std::max(first_rows, 1);
    throw_unless(grey.type() == ImageType::grey, "RowWindowStats: the image must be grey");
    throw_unless(first_rows <= grey.height(), "RowWindowStats: first_rows exceeds the image's height");
    for (int y = 0; y < first_rows; ++y) row_window_update(grey.grey().row(y));
}

void RowWindowStats::row_window_update(const uint8_t* row)
{
    // `last_written_` is kept apart from the ring because dropping rows until it is empty resets
    // `newest()`.
    integrator_.integrate(row, last_written_, ring_->ring_current());
    ring_->advance();
    last_written_ = ring_->newest();
}

}  // namespace common

#pragma once

#include <boost/make_shared.hpp>
#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>

namespace common {

/// A table that is filled once and then shared between threads. It is published only when it is complete, so
/// after a failure the next request tries again.
template <class Table>
class SharedTable {
public:
    template <class Fill>
    boost::shared_ptr<const Table> get(Fill fill)
    {
        const boost::lock_guard lock(mutex_);
        if (!table_) {
            const auto fresh = boost::make_shared<Table>();
            fill(*fresh);
            table_ = fresh;
        }
        return table_;
    }

private:
    boost::mutex mutex_;
    boost::shared_ptr<const Table> table_;
};

}  // namespace common

// Refuses each allocation of a call in turn.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/allocation_probe.h"

namespace talmir::test {

/// One round of `for_each_refusal`.
class Refusal {
public:
    Refusal(int64_t first, int64_t last) : first_(first), last_(last) {}

    /// Runs `call` under this round's refusal, and returns its result. The call must free all that it
    /// allocates, and callbacks that it reaches must not allocate.
    template <class Call>
    auto during(Call call)
    {
        int64_t leaked = 0;
        const auto result = [&] {
            const AllocationProbe probe(first_, last_);
            const auto returned = call();
            happened_ = probe.has_refused();
            leaked = probe.live_blocks();
            return returned;
        }();
        EXPECT_EQ(leaked, 0) << "blocks leaked";
        return result;
    }

    /// False in the last round, where the call needed fewer allocations than it was granted.
    bool happened() const { return happened_; }

private:
    int64_t first_, last_;
    bool happened_ = false;
};

/// Runs `round(refusal)` with the first allocation refused, then the second, and so on until none is; and
/// all that again with every later allocation refused too.
///
///     for_each_refusal([&](Refusal& refusal) {
///         BitPlane page = copy(original);
///         const int status = refusal.during([&] { return dilate_runs_v(nullptr, 2, page, page.bounds()); });
///         EXPECT_TRUE(same_pixels(page, status == 0 ? dilated : original));
///     });
template <class Round>
void for_each_refusal(Round round)
{
    for (const bool also_later : {false, true}) {
        for (int64_t n = 0; !testing::Test::HasFailure(); ++n) {
            SCOPED_TRACE(testing::Message()
                         << "allocation " << n << (also_later ? " and all later" : "") << " refused");
            Refusal refusal(n, also_later ? INT64_MAX : n);
            round(refusal);
            if (refusal.happened()) continue;
            EXPECT_GT(n, 0) << "the call allocates nothing";
            break;
        }
    }
}

}  // namespace talmir::test

#include "tests/support/refusals.h"

#include "tests/boundary/each_scenario.h"

namespace talmir::test {
namespace {

constexpr uint32_t seeds = 16;

TEST_P(EachScenario, FailsCleanlyOrSucceedsAlikeWhenAnAllocationIsRefused)
{
    forbid_unused_hooks();
    uint32_t successes = 0;
    for (uint32_t seed = 0; seed < seeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Refusal none(-1, -1);
        const Outcome expected = none.during([&] { return run(seed); });
        successes += expected.succeeded;
        if (peak_heap_of([&] { run(seed); }) == 0) continue;

        for_each_refusal([&](Refusal& refusal) {
            const Outcome outcome = refusal.during([&] { return run(seed); });
            if (outcome.succeeded || !refusal.happened()) {
                EXPECT_EQ(outcome, expected);
            }
        });
    }
    EXPECT_GT(successes, seeds / 3) << "the scenario mostly fails by itself";
}

INSTANTIATE_TEST_SUITE_P(, EachScenario, whole_table());

}  // namespace
}  // namespace talmir::test

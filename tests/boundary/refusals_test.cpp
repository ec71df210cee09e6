#include "tests/support/refusals.h"

#include "tests/boundary/each_scenario.h"

namespace talmir::test {
namespace {

constexpr uint32_t seeds = 10;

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

TEST(EmptyPage, NeedsNoMemoryHoweverVast)
{
    const AllocationProbe no_memory(0, INT64_MAX);
    const auto no_rows = [](void*, int32_t, uint8_t*, int32_t) { return 0; };
    int32_t out = 0;
    EXPECT_EQ(skbitmap_mem(nullptr, 1 << 30, 0, 4, &out, &out, &out, &out), 0);
    EXPECT_EQ(sk_color_mem(no_rows, nullptr, 3, 0, INT_MAX, &out, &out), 0);
    EXPECT_EQ(cropbmp(0, nullptr, 0, INT_MAX, 1 << 28, nullptr), 0);
}

}  // namespace
}  // namespace talmir::test

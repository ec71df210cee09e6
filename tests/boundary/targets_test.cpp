/*
 * Runs each scenario once as the reference and then on every vector target, for seeds 100 to 159,
 * stopping after the first seed that fails.
 */
#include "tests/support/targets.h"

#include "tests/boundary/each_scenario.h"

namespace talmir::test {
namespace {

TEST_P(EachScenario, GivesTheSameBytesOnEveryVectorTarget)
{
    for (uint32_t seed = 100; seed < 160 && !HasFailure(); ++seed) {
        const Outcome expected = run(seed);
        on_every_target([&] { EXPECT_EQ(run(seed), expected) << "seed " << seed; });
    }
}

INSTANTIATE_TEST_SUITE_P(, EachScenario, whole_table());

}  // namespace
}  // namespace talmir::test

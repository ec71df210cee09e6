// The libFuzzer target. An input picks a scenario and makes its choices. It may also ask for a second run,
// on another vector target or with an allocation refused, which must agree with the first.
#include <hwy/targets.h>

#include "tests/scenarios/scenarios.h"
#include "tests/support/allocation_probe.h"

namespace talmir::test {
namespace {

const std::vector<int64_t> targets = hwy::SupportedAndGeneratedTargets();

struct Run {
    Outcome outcome;
    int64_t requests;
};

Run run_probed(const Scenario& scenario, Choices choices, int64_t first_refused = -1,
               int64_t last_refused = -1)
{
    const AllocationProbe probe(first_refused, last_refused);
    const Outcome outcome = scenario.run(choices);
    insist(probe.live_blocks() == 0, "nothing leaks");
    return {outcome, probe.requests()};
}

void fuzz(Choices choices)
{
    const Scenario& scenario = scenarios()[choices.byte() % scenarios().size()];
    const uint8_t variant = choices.byte() % 4;
    const uint32_t which = choices.bytes(2);
    const Run plain = run_probed(scenario, choices);
    if (variant == 1) {
        hwy::SetSupportedTargetsForTest(targets[which % targets.size()]);
        insist(scenario.run(choices) == plain.outcome, "every vector target gives the same bytes");
        hwy::SetSupportedTargetsForTest(0);
    } else if (variant == 2 && plain.requests > 0) {
        const int64_t first = which / 2 % plain.requests;
        const Outcome refused = run_probed(scenario, choices, first, which % 2 ? first : INT64_MAX).outcome;
        insist(!refused.succeeded || refused == plain.outcome, "a lack of memory gives no wrong success");
    }
}

}  // namespace
}  // namespace talmir::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    talmir::test::forbid_unused_hooks();
    talmir::test::fuzz(talmir::test::Choices({data, size}));
    return 0;
}

// These tests find most under ThreadSanitizer.
#include <latch>
#include <thread>

#include "tests/boundary/each_scenario.h"

namespace talmir::test {
namespace {

constexpr uint32_t host_threads = 8;
// Each thread takes every eighth seed, so 32 seeds give it 4 runs: thread 3 runs 3, 11, 19 and 27.
constexpr uint32_t seeds = 4 * host_threads;

/// The threads go first, so that they also meet whatever the library sets up on first use.
void expect_same_on_threads_as_alone(const std::function<Outcome(uint32_t seed)>& run)
{
    std::array<Outcome, seeds> outcomes;
    std::latch start(host_threads);
    std::array<std::thread, host_threads> threads;
    for (uint32_t first = 0; first < host_threads; ++first) {
        threads[first] = std::thread([&, first] {
            // The latch lets no thread run before all 8 have arrived, so that their first runs
            // overlap.
            start.arrive_and_wait();
            // The stride gives each element of outcomes a single writer, so the array needs no
            // lock.
            for (uint32_t seed = first; seed < seeds; seed += host_threads) outcomes[seed] = run(seed);
        });
    }
    // The joins must come before the loop below, which reads what the threads wrote.
    for (std::thread& thread : threads) thread.join();
    for (uint32_t seed = 0; seed < seeds; ++seed) EXPECT_EQ(outcomes[seed], run(seed)) << "seed " << seed;
}

TEST_P(EachScenario, GivesTheSameBytesOnEightThreadsAtOnce)
{
    expect_same_on_threads_as_alone(run);
}

INSTANTIATE_TEST_SUITE_P(, EachScenario, whole_table());

TEST(SharedHandle, SegmentsOnEightThreadsAtOnce)
{
    for (uint32_t settings = 0; settings < 3; ++settings) {
        Trial owner(Choices{settings}, Extremes::off);
        mrc_handle* handle = set_up_mrc(owner);
        expect_same_on_threads_as_alone([&](uint32_t seed) {
            Trial trial(Choices{seed}, Extremes::off);
            segment_with(trial, handle);
            return trial.finish();
        });
        // The helper has joined its threads and finished the lone runs by now, so no run still
        // uses the handle.
        mrc_upset(handle);
    }
}

}  // namespace
}  // namespace talmir::test

/*
 * Checks that work split into stripes covers each index once, runs concurrently with one stripe on
 * the calling thread, and carries failures back to the caller. Counters filled by the stripes are
 * read after the call returns, which therefore has to wait for them.
 */
#include "engine/core/stripes.h"

#include <gmock/gmock.h>

#include <atomic>
#include <latch>
#include <thread>

#include "engine/core/boundary.h"
#include "tests/support/refusals.h"

namespace talmir::test {
namespace {

TEST(Stripes, EveryRowIsVisitedOnce)
{
    // 101 rows don't divide evenly by 3, and the last count asks for far more threads than there
    // are rows.
    for (const int threads : {1, 3, 1000000}) {
        std::vector<int> visits(101);
        run_row_stripes(101, threads, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) ++visits[y];
        });
        EXPECT_THAT(visits, testing::Each(1));
    }
}

TEST(Stripes, StripesRunSideBySideAndTheCallerTakesOne)
{
    const std::thread::id caller = std::this_thread::get_id();
    for (const int count : {1, 4}) {
        std::latch all_running(count);
        std::atomic<int> on_caller = 0;
        run_stripes(count, [&](int) {
            // No stripe gets past the latch until all have arrived, so running them one after
            // another would hang here.
            all_running.arrive_and_wait();
            on_caller += std::this_thread::get_id() == caller;
        });
        EXPECT_EQ(on_caller, 1);
    }
}

TEST(Stripes, ThereMayBeMoreStripesThanThreads)
{
    std::vector<int> visits(3 * max_threads);
    run_stripes(3 * max_threads, [&](int i) { ++visits[i]; });
    EXPECT_THAT(visits, testing::Each(1));
}

TEST(Stripes, AnExceptionOfAStripeReachesTheBarrier)
{
    // Stripe 2 may fail on another thread, yet its status must come out of the call that guarded
    // encloses.
    EXPECT_EQ(guarded([] { run_stripes(4, [](int i) { require(i != 2, -2); }); }), -2);
}

TEST(Stripes, AFailingPoolNeitherHangsNorLosesAStripe)
{
    for_each_refusal([](Refusal& refusal) {
        std::atomic<int> done = 0;
        const int status =
            refusal.during([&] { return guarded([&] { run_stripes(4, [&](int) { ++done; }); }); });
        EXPECT_EQ(status, refusal.happened() ? -1 : 0);
        // It is all or nothing: after a refusal no stripe has run, otherwise all four have.
        EXPECT_EQ(done, status < 0 ? 0 : 4);
    });
}

}  // namespace
}  // namespace talmir::test

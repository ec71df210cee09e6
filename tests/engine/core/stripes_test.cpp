#include "engine/core/stripes.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "engine/core/boundary.h"
#include "tests/support/refusals.h"

namespace talmir::test {
namespace {

TEST(Stripes, EveryRowIsVisitedOnce)
{
    for (const int threads : {1, 3, 1000000}) {
        std::vector<int> visits(101);
        run_row_stripes(101, threads, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) ++visits[y];
        });
        EXPECT_THAT(visits, testing::Each(1));
    }
}

TEST(Stripes, OnlyASingleStripeRunsOnTheCallingThread)
{
    const std::thread::id caller = std::this_thread::get_id();
    run_stripes(1, [&](int) { EXPECT_EQ(std::this_thread::get_id(), caller); });
    run_stripes(200, [&](int) { EXPECT_NE(std::this_thread::get_id(), caller); });
}

TEST(Stripes, AnExceptionOfAStripeReachesTheBarrier)
{
    EXPECT_EQ(guarded([] { run_stripes(4, [](int i) { require(i != 2, -2); }); }), -2);
}

TEST(Stripes, AFailingPoolNeitherHangsNorLosesAStripe)
{
    for_each_refusal([](Refusal& refusal) {
        std::atomic<int> done = 0;
        const int status =
            refusal.during([&] { return guarded([&] { run_stripes(4, [&](int) { ++done; }); }); });
        EXPECT_EQ(status, refusal.happened() ? -1 : 0);
        EXPECT_EQ(done, status < 0 ? 0 : 4);
    });
}

}  // namespace
}  // namespace talmir::test

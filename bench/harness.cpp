/*
 * Supplies the pages that the benchmarks share and measures calls on them. The text pages are
 * drawn on first use from one recipe and kept until the process ends, while noise is drawn anew
 * for each request from a fixed seed, so it repeats. measure runs a call once under the heap
 * probe, which also checks its status, before it starts timing. measure_against alternates two
 * calls and keeps the shortest time of each.
 */
#include "bench/harness.h"

#include <chrono>

#include "engine/core/raster/bits.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/page_generator.h"
#include "tests/support/random.h"

namespace talmir::bench {

constexpr test::PageRecipe a4;

const RgbPlane& rgb_page()
{
    static const RgbPlane page = test::draw_rgb_page(a4);
    return page;
}

const GreyPlane& grey_page()
{
    static const GreyPlane page = test::draw_grey_page(a4);
    return page;
}

const BitPlane& bitonal_page()
{
    static const BitPlane page = test::draw_bitonal_page(a4);
    return page;
}

BitPlane noise_page(int percent)
{
    test::Random random(1);
    BitPlane page = BitPlane::filled(a4.height, a4.width, 0);
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            if (random.chance(percent)) set_black(page.row(y), x);
        }
    }
    return page;
}

void measure(benchmark::State& state, const std::function<int()>& call, const std::function<void()>& prepare)
{
    using benchmark::Counter;
    // The probe run below needs its buffers filled as much as a timed one does.
    if (prepare) prepare();
    const double peak = peak_heap(call);
    if (peak < 0) return state.SkipWithError("the call failed");

    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        // The status is not looked at here; the probe run has already checked one call.
        call();
    }
    // Counts a full A4 page for each iteration, whatever the call really works on, so a benchmark
    // with a smaller input still reports the rate of a whole page.
    state.counters["pixels"] = Counter(1.0 * a4.height * a4.width, Counter::kIsIterationInvariantRate);
    state.counters["peak_heap"] = Counter(peak, Counter::kDefaults, Counter::kIs1024);
}

double peak_heap(const std::function<int()>& call)
{
    int status = 0;
    const auto peak = static_cast<double>(test::peak_heap_of([&] { status = call(); }));
    // A heap peak cannot be negative, which leaves -1 free to mean failure.
    return status < 0 ? -1 : peak;
}

void measure_against(benchmark::State& state, const Timed& base, const Timed& other)
{
    using clock = std::chrono::steady_clock;
    // Runs one call and lowers `shortest` if it was faster. The clock starts after prepare, which
    // is called without a check, so both members of a Timed must be set.
    auto best = [](const Timed& timed, clock::duration& shortest) {
        timed.prepare();
        const auto start = clock::now();
        const int status = timed.call();
        shortest = std::min(shortest, clock::now() - start);
        return status >= 0;
    };
    auto shortest_base = clock::duration::max(), shortest_other = shortest_base;
    for (auto _ : state) {
        if (!best(base, shortest_base) || !best(other, shortest_other)) {
            return state.SkipWithError("the call failed");
        }
    }
    const auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    state.counters["base_ms"] = ms(shortest_base);
    state.counters["other_ms"] = ms(shortest_other);
    // Above 1 means that `other` is slower: 30 ms against a base of 20 ms gives 1.5.
    state.counters["time_ratio"] = ms(shortest_other) / ms(shortest_base);
}

}  // namespace talmir::bench

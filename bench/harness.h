// What the benchmarks share: one A4 page at 300 dpi in three forms, and one way to measure a call on it.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "engine/core/raster/plane.h"
#include "talmir.h"

namespace talmir::bench {

const RgbPlane& rgb_page();
const GreyPlane& grey_page();
const BitPlane& bitonal_page();
/// The same size, each pixel black by `percent` chance.
BitPlane noise_page(int percent);

/// Times `call`, and reports the page's pixels a second and the peak heap as the hooks see it. A negative
/// result is an error. `prepare` runs before each call, outside the timing.
void measure(benchmark::State& state, const std::function<int()>& call,
             const std::function<void()>& prepare = {});

/// The most heap that `call` holds at any moment, as the hooks see it; negative when it fails.
double peak_heap(const std::function<int()>& call);

/// A call, and what puts its buffers back before it runs again.
struct Timed {
    std::function<int()> call;
    std::function<void()> prepare;
};

/// Times `base` and `other` in turn, so that a change of load hits both, and reports the best time of each
/// and the ratio of `other` to `base`. A negative result is an error.
void measure_against(benchmark::State& state, const Timed& base, const Timed& other);

}  // namespace talmir::bench

/// Defines and registers the benchmark "family/name", timed by the wall clock because some use threads.
#define TALMIR_BENCHMARK(family, name)                                                                 \
    static void family##_##name(benchmark::State& state);                                              \
    BENCHMARK(family##_##name)->Name(#family "/" #name)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    static void family##_##name(benchmark::State& state)

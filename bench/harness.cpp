#include "bench/harness.h"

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
    if (prepare) prepare();
    int status = 0;
    const auto peak = static_cast<double>(test::peak_heap_of([&] { status = call(); }));
    if (status < 0) return state.SkipWithError("the call failed");

    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        call();
    }
    state.counters["pixels"] = Counter(1.0 * a4.height * a4.width, Counter::kIsIterationInvariantRate);
    state.counters["peak_heap"] = Counter(peak, Counter::kDefaults, Counter::kIs1024);
}

}  // namespace talmir::bench

// The mechanisms that the families stand on, which no export reaches on their own. The labeller's time
// for each run should be much the same on any kind of page, and a run pass's for any size.
#include "bench/harness.h"
#include "engine/core/components/component_runs.h"
#include "engine/core/morphology/run_passes.h"

namespace talmir::bench {
namespace {

void label(benchmark::State& state, ConstBitmap page)
{
    RunScanner scanner(page.width);
    double runs = 0;
    for (int y = 0; y < page.height; ++y) runs += scanner.scan(page.row(y), 0, page.width).size();

    measure(state, [&] {
        return for_each_component(
            nullptr, page, page.bounds(), Colour::black,
            [](const Component& component, ComponentRuns) { benchmark::DoNotOptimize(component.pixels); });
    });
    using benchmark::Counter;
    state.counters["per_run"] = Counter(runs, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

TALMIR_BENCHMARK(core, label_text)
{
    label(state, bitonal_page());
}

TALMIR_BENCHMARK(core, label_noise)
{
    label(state, noise_page(50));
}

TALMIR_BENCHMARK(core, label_combs)
{
    constexpr int tooth_length = 8;
    const BitPlane page = BitPlane::filled(bitonal_page().height, bitonal_page().width, 0xAA);
    for (int y = tooth_length; y + 1 < page.height; y += tooth_length + 2) {
        fill_rows(page.rows(y, y + 1), 0xFF);
        fill_rows(page.rows(y + 1, y + 2), 0);
    }
    label(state, page);
}

void dilate(benchmark::State& state, Axis axis, int n)
{
    const BitPlane page = BitPlane::copy_of(bitonal_page());
    measure(
        state, [&] { return dilate_runs(nullptr, axis, n, page, page.bounds()); },
        [&] { copy_rows(bitonal_page(), page); });
}

TALMIR_BENCHMARK(core, dilate_rows_2)
{
    dilate(state, Axis::horizontal, 2);
}

TALMIR_BENCHMARK(core, dilate_rows_500)
{
    dilate(state, Axis::horizontal, 500);
}

TALMIR_BENCHMARK(core, dilate_columns_2)
{
    dilate(state, Axis::vertical, 2);
}

TALMIR_BENCHMARK(core, dilate_columns_500)
{
    dilate(state, Axis::vertical, 500);
}

}  // namespace
}  // namespace talmir::bench

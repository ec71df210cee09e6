// The mechanisms that the families stand on, which no export reaches on their own. The labeller's time
// for each run should be much the same on any kind of page, and a run pass's for any size.
#include "bench/harness.h"
#include "engine/core/components/component_runs.h"
#include "engine/core/components/extraction.h"
#include "engine/core/morphology/run_passes.h"

namespace talmir::bench {
namespace {

/// Times `call` on `page`, and reports its time for each black run of the page.
void per_run(benchmark::State& state, ConstBitmap page, const std::function<int()>& call)
{
    RunScanner scanner(page.width);
    double runs = 0;
    for (int y = 0; y < page.height; ++y) runs += scanner.scan(page.row(y), 0, page.width).size();

    measure(state, call);
    using benchmark::Counter;
    state.counters["per_run"] = Counter(runs, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void label(benchmark::State& state, ConstBitmap page)
{
    per_run(state, page, [&] {
        return for_each_component(
            nullptr, page, page.bounds(), Colour::black,
            [](const Component& component, ComponentRuns) { benchmark::DoNotOptimize(component.pixels); });
    });
}

/// Boxes and runs, as the families that list components ask for them.
void extract(benchmark::State& state, ConstBitmap page)
{
    per_run(state, page, [&] {
        BoxList boxes;
        RunList runs;
        return extract_components(nullptr, {}, Colour::black, false, page, page.bounds(), boxes, &runs);
    });
}

/// Teeth a pixel wide, joined by a bar every few rows: every bar merges a row's worth of components.
const BitPlane& comb_page()
{
    constexpr int tooth_length = 8;
    static const BitPlane page = [] {
        BitPlane comb = BitPlane::filled(bitonal_page().height, bitonal_page().width, 0xAA);
        for (int y = tooth_length; y + 1 < comb.height; y += tooth_length + 2) {
            fill_rows(comb.rows(y, y + 1), 0xFF);
            fill_rows(comb.rows(y + 1, y + 2), 0);
        }
        return comb;
    }();
    return page;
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
    label(state, comb_page());
}

TALMIR_BENCHMARK(core, extract_text)
{
    extract(state, bitonal_page());
}

TALMIR_BENCHMARK(core, extract_noise)
{
    extract(state, noise_page(50));
}

TALMIR_BENCHMARK(core, extract_combs)
{
    extract(state, comb_page());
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

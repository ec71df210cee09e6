// What rows longer than their pixels need cost each 1-bit export. extra_heap is the peak heap of a call on
// a 64 x 64 page whose rows are 4 MiB apart (or as far as the export allows, far_row) less that in rows of
// 8 bytes. time_ratio is the time of a call on the A4 page in rows 8 times as long as it needs over that in
// rows of just that length (other_ms over base_ms), the best of several runs each, taken in turn. Outputs
// whose row length the host chooses have rows as long as the page's.
#include <string>

#include "bench/harness.h"
#include "tests/support/one_bit_exports.h"
#include "tests/support/page_generator.h"

namespace talmir::bench {
namespace {

constexpr int64_t far_apart = int64_t{4} << 20;

void cost_of_long_rows(benchmark::State& state, const test::OneBitExport& entry)
{
    using benchmark::Counter;
    static const BitPlane small = test::draw_bitonal_page({.height = 64, .width = 64});
    int64_t far_row = 0;
    const auto heap = [&](int64_t row) {
        test::Host host(small, {.bytes = row}, entry.words, entry.longest);
        const auto call = entry.prepare(host);
        far_row = host.page().stride;
        return peak_heap(call);
    };
    const double tight_heap = heap(8), far_heap = heap(far_apart);
    if (tight_heap < 0 || far_heap < 0) return state.SkipWithError("the call failed");

    test::Host tight(bitonal_page(), {}, entry.words, entry.longest);
    test::Host loose(bitonal_page(), {.times = 8}, entry.words, entry.longest);
    measure_against(state, {entry.prepare(tight), [&] { tight.restore(); }},
                    {entry.prepare(loose), [&] { loose.restore(); }});
    state.counters["tight_heap"] = Counter(tight_heap, Counter::kDefaults, Counter::kIs1024);
    state.counters["extra_heap"] = Counter(far_heap - tight_heap, Counter::kDefaults, Counter::kIs1024);
    state.counters["far_row"] = static_cast<double>(far_row);
}

const bool registered = [] {
    for (const test::OneBitExport& entry : test::one_bit_exports()) {
        benchmark::RegisterBenchmark((std::string("rows/") + entry.name).c_str(),
                                     [&entry](benchmark::State& state) { cost_of_long_rows(state, entry); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(2.0);
    }
    return true;
}();

}  // namespace
}  // namespace talmir::bench

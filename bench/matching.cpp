/*
 * Times symbol matching, the search for a pattern, enhancement of a page and the division of a
 * zone. Where a call uses a handle, the handle is created, configured, run and released inside the
 * timed lambda, so no iteration inherits state from another. Symbol matching and enhancement work
 * on a private copy of the page that is restored before each run, while the pattern search reads
 * the shared page directly.
 */
#include "bench/harness.h"

namespace talmir::bench {
namespace {

void match_symbols(benchmark::State& state, const BitPlane& original, uint16_t threshold = 75)
{
    const BitPlane page = BitPlane::copy_of(original);
    const auto call = [&] {
        tm_handle* handle = tm_setup();
        tm_set_threshold(handle, threshold);
        const int status = tm_do(handle, page.data, page.height, page.width, page.stride);
        tm_upset(handle);
        return status;
    };
    measure(state, call, [&] { copy_rows(original.view(), page.view()); });
}

/// Searches the page for a word of its own text.
void match_pattern(benchmark::State& state, uint8_t tolerance)
{
    // The word is a view into the page, not a copy, and keeps the page's stride. Its data is
    // passed on as 32-bit words, so its left and right sides should stay on word boundaries, as
    // 320 = 10 x 32 and 416 = 13 x 32 do.
    const ConstBitmap page = bitonal_page(), word = page.part({320, 416, 877, 925});
    measure(state, [&] {
        patm_handle* handle =
            patm_init(reinterpret_cast<const uint32_t*>(page.data), page.height, page.width, page.stride);
        patm_set_pattern(handle, reinterpret_cast<const uint32_t*>(word.data), word.height, word.width,
                         word.stride);
        patm_set_forward_match(handle, tolerance);
        patm_set_backward_match(handle, tolerance);
        patm_set_max(handle, 100);
        // Kept until the handle is released, so that a failed search frees it too.
        const int status = patm_do(handle);
        patm_exit(handle);
        return status;
    });
}

TALMIR_BENCHMARK(symbols, text)
{
    match_symbols(state, bitonal_page());
}

TALMIR_BENCHMARK(symbols, noise_10_percent)
{
    match_symbols(state, noise_page(10));
}

TALMIR_BENCHMARK(symbols, noise_25_percent)
{
    match_symbols(state, noise_page(25));
}

TALMIR_BENCHMARK(symbols, noise_nothing_matches)
{
    // The same noise as noise_10_percent with the threshold at 100 instead of 75, so the two times
    // differ by the threshold alone.
    match_symbols(state, noise_page(10), 100);
}

TALMIR_BENCHMARK(symbols, enhance)
{
    const BitPlane page = BitPlane::copy_of(bitonal_page());
    measure(
        state, [&] { return ienhance(page.data, page.height, page.width, page.stride); },
        [&] { copy_rows(bitonal_page().view(), page.view()); });
}

TALMIR_BENCHMARK(pattern, exact)
{
    match_pattern(state, 0);
}

TALMIR_BENCHMARK(pattern, tolerance_10_percent)
{
    match_pattern(state, 10);
}

/// A comb of 1000 teeth, each of another length.
TALMIR_BENCHMARK(zones, cut_comb)
{
    const ConstBitmap page = bitonal_page();
    measure(state, [&] {
        xtr_handle* handle = xtr_init(&state, nullptr, nullptr, nullptr, page.width, page.height);
        const int zone = xtr_add_zone(handle);
        for (int tooth = 0; tooth < 1000; ++tooth) {
            // Each tooth gets two sides over the same columns, one at 0 and one at page.height -
            // tooth. Tooth 0 covers columns 0 to 1 over the full height, and tooth 999 covers 1998
            // to 1999 and ends 999 rows higher. The step of two columns leaves a gap between
            // neighbours. The page must be at least 1999 wide and more than 999 high.
            for (const int y : {0, page.height - tooth}) {
                xtr_add_side(handle, zone, y, 2 * tooth, 2 * tooth + 1);
            }
        }
        const int status = xtr_div_rect(handle);
        xtr_exit(handle);
        return status;
    });
}

}  // namespace
}  // namespace talmir::bench

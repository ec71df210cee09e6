// Scenarios of pattern and symbol matching.
#include "tests/scenarios/scenarios.h"

namespace talmir::test {
namespace {

// Changes the pointer's type only; no byte is moved or swapped. The callers pass pages made with
// `Rows::loose_words`, and a new caller should ask for rows of words too.
const uint32_t* words_of(const uint8_t* bytes)
{
    return reinterpret_cast<const uint32_t*>(bytes);
}

/// Mostly a piece of the page's left edge, which is sure to match.
Image any_pattern(Trial& trial, const Image& page)
{
    // The cap is drawn for each side, so a pattern may be long and thin. On a page 50 rows high, a
    // cap of 24 gives 1 to 24 and a cap of 100 gives 1 to 50, before `roughly` has its say.
    const auto extent = [&](int most) {
        return trial.roughly(trial.between(1, std::min(most, trial.pick({8, 24, 100}))));
    };
    const Size size{extent(page.height), extent(page.width)};
    const Image pattern = trial.page(size, 1, Rows::loose_words);
    // The height is compared again because it went through `roughly` after it was limited to the
    // page. Without the test, the rows read below could lie past the page's last.
    if (page.data && pattern.data && size.height <= page.height && trial.chance(75)) {
        // A pattern of 10 rows on a page of 50 starts at row 0 to 40, so its last row is at most
        // 49. The `max` keeps the start on the page when the height is zero or negative.
        const int top = trial.between(0, page.height - std::max(size.height, 1));
        for (int y = 0; y < size.height; ++y) {
            // The shorter stride bounds the copy, so it stays within a row of both images. Whole
            // bytes are copied, so bits past the pattern's width may hold page pixels as well.
            std::copy_n(page.row(top + y), std::min(page.stride, pattern.stride), pattern.row(y));
        }
    }
    return pattern;
}

void configure(Trial& trial, patm_handle* handle)
{
    for (const auto setter : {patm_set_forward_dilate, patm_set_backward_dilate, patm_set_forward_thin,
                              patm_set_backward_thin, patm_set_kerning}) {
        trial.maybe_set(setter, handle, 0, 3);
    }
    // The upper bound is drawn for each setter, so the forward and backward limits may differ in
    // scale.
    for (const auto setter : {patm_set_forward_match, patm_set_backward_match}) {
        trial.maybe_set(setter, handle, 0, trial.pick({10, 100}));
    }
    trial.maybe_set(patm_set_max, handle, 0, 60);
    if (trial.chance(30)) {
        trial.call(patm_set_tile, handle, trial.setting<uint16_t>(0, 12), trial.setting<uint16_t>(0, 64));
    }
}

// Walks the symbols, and within each its instances, until a negative number ends the list. Only
// the arguments of the inner calls go through `roughly`; `symbol` and `instance` themselves stay
// as the library gave them, so a number that goes wrong in one call doesn't derail the walk.
void redraw_symbols(Trial& trial, const tm_handle* handle, const Image& canvas)
{
    for (int symbol = trial.attempt(tm_get_symbol_first, handle); symbol >= 0;
         symbol = trial.attempt(tm_get_symbol_next, handle, symbol)) {
        trial.ask(tm_get_symbol_dim, handle, trial.roughly(symbol));
        for (int instance = trial.call(tm_get_symbol_first_instance, handle, trial.roughly(symbol));
             instance >= 0; instance = trial.attempt(tm_get_instance_next_in_symbol, handle, instance)) {
            const auto [x, y] = trial.ask(tm_get_instance_position, handle, trial.roughly(instance));
            trial.call(tm_add_symbol_bitmap, handle, trial.roughly(symbol), x, y, canvas.data, canvas.height,
                       canvas.width, canvas.stride);
        }
    }
}

}  // namespace

void find_pattern(Trial& trial)
{
    const Image page = trial.page(trial.size(), 1, Rows::loose_words);
    const Image pattern = any_pattern(trial, page);
    patm_handle* handle = trial.call(patm_init, words_of(page.data), page.height, page.width, page.stride);
    trial.call(patm_set_pattern, handle, words_of(pattern.data), pattern.height, pattern.width,
               pattern.stride);
    // A second run gives the same handle a new zone and new options. Nothing here resets the
    // handle in between, so what the first run set and the second doesn't set again is still the
    // library's to keep or drop.
    for (int runs = trial.between(1, 2); runs > 0; --runs) {
        const auto [x0, x1] = trial.range(page.width);
        const auto [y0, y1] = trial.range(page.height);
        trial.call(patm_set_zone, handle, x0, trial.roughly(x1), y0, trial.roughly(y1));
        configure(trial, handle);
        trial.call(patm_do, handle);
        // The first value that `patm_get_nb_match` gives bounds the loop, so the count must be
        // asked for after `patm_do` and before the matches are read.
        const int count = trial.ask(patm_get_nb_match, handle)[0];
        for (int i = 0; i < count; ++i) trial.ask(patm_get_match, handle, trial.roughly(i));
        trial.ask(patm_get_weight, handle);
    }
    trial.note(patm_exit(handle));
}

void match_symbols(Trial& trial)
{
    tm_handle* handle = trial.call(trial.pick({tm_setup, tm_setup_mem}));
    // One handle serves both runs, each with a page of its own, so the second `tm_do` meets
    // whatever the first left in the handle.
    for (int runs = trial.pick({1, 1, 2}); runs > 0; --runs) {
        for (const auto setter : {tm_set_threshold, tm_set_max_dim}) trial.maybe_set(setter, handle, 0, 100);
        for (const auto setter : {tm_set_min_pixels, tm_set_no_singleton, tm_set_instances_removal}) {
            trial.maybe_set(setter, handle, 0, 2);
        }
        const Image page = trial.page(trial.size(), 1, Rows::loose);
        trial.call(tm_do, handle, page.data, page.height, page.width, page.stride);
        trial.ask(tm_get_nsymbols, handle);
        trial.ask(tm_get_ninstances, handle);
        // Half the time the canvas has the page's size, so that the instances' positions suit it;
        // otherwise its size is drawn apart from the page and symbols may fall over its edges.
        redraw_symbols(trial, handle,
                       trial.blank(trial.chance(50) ? page.size() : trial.size(), 1, Rows::loose));
    }
    trial.note(tm_upset(handle));
}

void enhance(Trial& trial)
{
    const Image page = trial.page(trial.size(), 1, Rows::loose);
    trial.call(ienhance, page.data, page.height, page.width, page.stride);
}

}  // namespace talmir::test

// Scenarios of despeckling, lines and underlines.
#include "tests/scenarios/scenarios.h"

namespace talmir::test {
namespace {

// The library gets this function with the trial as its opaque pointer, and the cast takes that
// pointer back. Each call notes the measures before it decides, so the order and sizes of the
// reported pieces count in the outcome. It returns 1 below 6 pixels or at a multiple of 7: 5 and
// 14 give 1, 13 gives 0.
int32_t reject_small(void* trial, uint32_t height, uint32_t width, uint32_t pixels)
{
    static_cast<Trial*>(trial)->note(height, width, pixels);
    return pixels < 6 || pixels % 7 == 0;
}

}  // namespace

void despeckle(Trial& trial)
{
    const Image page = trial.page(trial.size(), 1, Rows::loose);
    // Puts the page's four arguments in front, so that each case below names only what differs.
    // The trial goes in as a pointer because the callback must note into this very trial, not a
    // copy.
    const auto run = [&](auto function, auto... settings) {
        trial.call(function, page.data, page.height, page.width, page.stride, settings...);
    };
    const uint32_t limit = trial.setting(0, 40);
    switch (trial.between(0, 5)) {
        case 0:
            return run(despeckl_mem, limit);
        case 1:
            return run(despeckl_c_mem, limit, trial.setting(0, 6));
        case 2:
            return run(despeckl_cb_mem, reject_small, &trial);
        case 3:
            return run(despeckl_ccb_mem, reject_small, &trial, trial.setting(0, 6));
        case 4:
            return run(despeckl_selective, 300, limit, trial.setting<int32_t>(0, 40));
        default:
            return run(pre_tva, limit, trial.setting<uint16_t>(0, 4));
    }
}

void remove_lines_with_handle(Trial& trial)
{
    const Image page = trial.page(trial.size(), 1, Rows::loose);
    lrm_handle* handle = trial.call(lrm_init_mem, page.data, page.height, page.width, page.stride);
    const auto [x0, x1] = trial.range(page.width);
    const auto [y0, y1] = trial.range(page.height);
    trial.attempt(lrm_set_zone, handle, x0, trial.roughly(x1), y0, trial.roughly(y1));
    // An export can join one of these lists only if its signature matches the rest, since `auto`
    // must deduce a single type for the list.
    for (const auto setter : {lrm_set_horz_min_length, lrm_set_vert_min_length}) {
        trial.call(setter, handle, trial.setting<uint16_t>(0, 60));
    }
    for (const auto setter :
         {lrm_set_horz_max_thickness, lrm_set_horz_max_gap, lrm_set_horz_dilate, lrm_set_horz_clean_x,
          lrm_set_horz_clean_y, lrm_set_vert_max_thickness, lrm_set_vert_max_gap, lrm_set_vert_dilate,
          lrm_set_vert_clean_x, lrm_set_vert_clean_y}) {
        trial.maybe_set(setter, handle, 0, 8);
    }
    // The second pass reuses the handle with its settings and draws its direction anew, so it may
    // repeat the first or cross it.
    for (int runs = trial.between(1, 2); runs > 0; --runs) {
        trial.call(trial.pick({lrm_do_horz, lrm_do_vert}), handle);
    }
    trial.note(lrm_exit(handle));
}

void remove_thin_lines(Trial& trial)
{
    const Image page = trial.page(trial.size(), 1, Rows::loose);
    trial.call(trial.pick({linerm_h, linerm_v}), page.data, page.height, page.width, page.stride,
               trial.setting(0, 10), trial.setting(0, 60), trial.setting(0, 5), trial.setting(0, 30),
               trial.setting(0, 5), trial.setting(0, 3));
}

void extract_underlines(Trial& trial)
{
    const Image src = trial.page(trial.size(), 1, Rows::loose);
    // The output has the source's height and stride, because the call passes one height and one
    // stride for both. The product is taken in 64 bits, so that large measures don't overflow an
    // int.
    uint8_t* dst = trial.buffer(int64_t{src.height} * src.stride);
    const auto [x0, x1] = trial.range(src.width);
    trial.call(extract_underline, trial.pick({0, 0, 1, 2}), trial.between(0, 1), trial.setting(0, 30),
               trial.setting(0, 30), trial.setting(0, 10), trial.setting(0, 3), src.data, dst, src.height,
               src.stride, trial.roughly(x0), trial.roughly(x1));
}

}  // namespace talmir::test

/*
 * Pairs each scenario function with a name and hands the table out as a span, so that callers can
 * run the entries without knowing the functions. A new scenario is reached through the table only
 * once it has a row here. The hooks are apart from this: they change the library itself, and
 * running a scenario doesn't install them.
 */
#include "tests/scenarios/scenarios.h"

#include <cstdlib>
#include <cstring>

namespace talmir::test {
namespace {

void identify(Trial& trial)
{
    // The length leaves out the closing zero. This scenario draws no choices.
    for (const char* text : {talmir_get_version_number(), talmir_get_branch_name(), talmir_get_sha()}) {
        trial.note_bytes(text, std::strlen(text));
    }
}

constexpr Scenario table[] = {
    {"identify", identify},
    {"binarise_with_handle", binarise_with_handle},
    {"binarise_without_handle", binarise_without_handle},
    {"deliver_grey", deliver_grey},
    {"measure_skew", measure_skew},
    {"deskew_bitonal", deskew_bitonal},
    {"deskew_colour", deskew_colour},
    {"turn_bitonal", turn_bitonal},
    {"turn_colour", turn_colour},
    {"scale", scale},
    {"scale_on_threads", scale_on_threads},
    {"rotate_bitonal_freely", rotate_bitonal_freely},
    {"rotate_colour_freely", rotate_colour_freely},
    {"straighten_perspective", straighten_perspective},
    {"despeckle", despeckle},
    {"remove_lines_with_handle", remove_lines_with_handle},
    {"remove_thin_lines", remove_thin_lines},
    {"extract_underlines", extract_underlines},
    {"crop_borders", crop_borders},
    {"replace_surround", replace_surround},
    {"cut_out_regions", cut_out_regions},
    {"trace_polygons", trace_polygons},
    {"segment", segment},
    {"recompose", recompose},
    {"find_pattern", find_pattern},
    {"match_symbols", match_symbols},
    {"enhance", enhance},
    {"extract_zones", extract_zones},
};

// Both the result and the parameters are deduced from the hook's type, so one template fits all
// four setters. `abort` doesn't return, so no result is needed.
template <class Result, class... Parameters>
Result unreachable(Parameters...)
{
    std::abort();
}

}  // namespace

std::span<const Scenario> scenarios()
{
    // The table has static storage, so the span stays valid after the return.
    return table;
}

void forbid_unused_hooks()
{
    talmir_redefine_aligned_malloc(unreachable);
    talmir_redefine_aligned_free(unreachable);
    talmir_redefine_gpu_malloc(unreachable);
    talmir_redefine_gpu_free(unreachable);
}

}  // namespace talmir::test

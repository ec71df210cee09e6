// The table of scenarios. Each uses a few exports as a host might, and between them they call all but the
// setters of the hooks. The tests of tests/boundary and the fuzzer run the whole table.
#pragma once

#include "tests/scenarios/trial.h"

namespace talmir::test {

struct Scenario {
    const char* name;
    void (*play)(Trial&);

    /// The same choices give the same outcome.
    Outcome run(Choices choices, Extremes extremes = Extremes::on) const
    {
        Trial trial(choices, extremes);
        play(trial);
        return trial.finish();
    }
};

std::span<const Scenario> scenarios();

/// Installs aligned and GPU hooks that end the process, for no export may reach them.
void forbid_unused_hooks();

// binarise.cpp
void binarise_with_handle(Trial& trial);
void binarise_without_handle(Trial& trial);
void deliver_grey(Trial& trial);

// skew.cpp
void measure_skew(Trial& trial);
void deskew_bitonal(Trial& trial);
void deskew_colour(Trial& trial);
void turn_bitonal(Trial& trial);
void turn_colour(Trial& trial);

// scale.cpp
void scale(Trial& trial);
void scale_on_threads(Trial& trial);
void rotate_bitonal_freely(Trial& trial);
void rotate_colour_freely(Trial& trial);
void straighten_perspective(Trial& trial);

// cleanup.cpp
void despeckle(Trial& trial);
void remove_lines_with_handle(Trial& trial);
void remove_thin_lines(Trial& trial);
void extract_underlines(Trial& trial);

// borders.cpp
void crop_borders(Trial& trial);
void replace_surround(Trial& trial);
void cut_out_regions(Trial& trial);
void trace_polygons(Trial& trial);

// mrc.cpp
void segment(Trial& trial);
void recompose(Trial& trial);
/// The two halves of `segment`, for threads that share a handle.
mrc_handle* set_up_mrc(Trial& trial);
void segment_with(Trial& trial, const mrc_handle* handle);

// matching.cpp
void find_pattern(Trial& trial);
void match_symbols(Trial& trial);
void enhance(Trial& trial);

// zones.cpp
void extract_zones(Trial& trial);

}  // namespace talmir::test

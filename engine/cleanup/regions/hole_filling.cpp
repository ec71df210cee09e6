// A gap of a row is bridged when the filled row before it covers all of it. Turned around: the background
// leaks in at the row's ends and wherever the row before has background, and what it does not flood is
// filled. One sweep goes down and one up, and a pixel is filled when neither floods it.
#include "engine/cleanup/regions/hole_filling.h"

#include "engine/cleanup/run_flood.h"
#include "engine/core/raster/plane.h"

namespace talmir {
namespace {

class FillSweep {
public:
    /// The first row of a sweep keeps all its gaps.
    FillSweep(Colour background, int width) : background_(background), gaps_(width), open_(width)
    {
        for (int i = 0; i < open_.words(); ++i) open_[i] = all_black;
    }

    /// Moves on to `row`, and returns what stays background in it.
    const PixelSet& fill_bridged_gaps(const uint8_t* row)
    {
        gaps_.load(row, background_);
        open_.add_ends();
        open_.flood(gaps_);
        return open_;
    }

private:
    Colour background_;
    PixelSet gaps_, open_;
};

BitPlane fill_bridged_gaps_down(Colour background, ConstBitmap page)
{
    BitPlane filled = BitPlane::filled(page.height, page.width, 0);
    FillSweep sweep(background, page.width);
    for (int y = 0; y < page.height; ++y) {
        sweep.fill_bridged_gaps(page.row(y)).store(filled.row(y), background);
    }
    return filled;
}

/// Fills in `page` what is also filled in `from_above`.
void fill_bridged_gaps_up(Colour background, ConstBitmap from_above, Bitmap page)
{
    FillSweep sweep(background, page.width);
    PixelSet open(page.width);
    for (int y = page.height - 1; y >= 0; --y) {
        const PixelSet& open_below = sweep.fill_bridged_gaps(page.row(y));
        open.load(from_above.row(y), background);
        for (int i = 0; i < open.words(); ++i) open[i] |= open_below[i];
        open.store(page.row(y), background);
    }
}

}  // namespace

int mcrop_fill_core(logger_holder* log, Colour colour, Bitmap page)
{
    if (page.empty()) return 0;
    return reporting_out_of_memory(log, code_no_work_vector, [&] {
        const Colour background = opposite(colour);
        fill_bridged_gaps_up(background, fill_bridged_gaps_down(background, page), page);
    });
}

}  // namespace talmir

// Parallel thinning. A pass clears the removable pixels that are open to the north, then those open to the
// south, the west and the east, each time all at once. A pixel is removable when its black neighbours form
// exactly one 8-connected group of at least two.
#include "engine/segment/pattern/thinning.h"

#include "engine/core/morphology/neighbourhood.h"

namespace talmir {
namespace {

/// Holds for pixels that have a white one among their four neighbours.
Word removable(const Neighbourhood& p)
{
    // Going round clockwise, every group starts just after a white side.
    const Word after_n = ~p.n & (p.ne | p.e), after_e = ~p.e & (p.se | p.s);
    const Word after_s = ~p.s & (p.sw | p.w), after_w = ~p.w & (p.nw | p.n);
    const Word one_group =
        (after_n ^ after_e ^ after_s ^ after_w) & ~((after_n & after_e) | (after_s & after_w));
    const Word touching_pair = (p.n & (p.nw | p.ne | p.e)) | (p.e & (p.ne | p.se | p.s)) |
                               (p.s & (p.se | p.sw | p.w)) | (p.w & (p.sw | p.nw | p.n));
    return p.centre & one_group & touching_pair;
}

/// Returns whether a pixel went.
template <Word Neighbourhood::*Side>
bool peel(Bitmap bitmap)
{
    Word any_cleared = 0;
    map_3x3(bitmap, bitmap, [&](const Neighbourhood& p) {
        const Word cleared = removable(p) & ~(p.*Side);
        any_cleared |= cleared;
        return p.centre & ~cleared;
    });
    return any_cleared != 0;
}

}  // namespace

void thin_bits(int max_passes, Bitmap bitmap)
{
    bool changed = true;
    for (int pass = 0; changed && pass < max_passes; ++pass) {
        changed = peel<&Neighbourhood::n>(bitmap);
        changed |= peel<&Neighbourhood::s>(bitmap);
        changed |= peel<&Neighbourhood::w>(bitmap);
        changed |= peel<&Neighbourhood::e>(bitmap);
    }
}

}  // namespace talmir

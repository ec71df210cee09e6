// The 3 x 3 neighbourhood of a vector of pixels. Compiled once for each target.
#if defined(TALMIR_COMPASS) == defined(HWY_TARGET_TOGGLE)
#ifdef TALMIR_COMPASS
#undef TALMIR_COMPASS
#else
#define TALMIR_COMPASS
#endif

#include "engine/binarise/grey/row_triple.h"
#include "engine/core/grey/lanes-inl.h"

// Loads the eight neighbours of a whole vector of pixels, one vector for each direction. Lane i of
// each belongs to pixel x + i.
HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

#if HWY_TARGET != HWY_SCALAR
struct Compass {
    ByteVec nw, n, ne, w, e, sw, s, se;
};

// The loads are unaligned and reach from column x - 1 to one column past the vector's last pixel,
// so `x` must be at least 1 and that column must be readable.
HWY_INLINE Compass load_compass(RowTriple rows, int x)
{
    const ByteLanes d;
    // The order follows the members of `Compass`.
    return {hn::LoadU(d, rows.above + x - 1), hn::LoadU(d, rows.above + x),
            hn::LoadU(d, rows.above + x + 1), hn::LoadU(d, rows.row + x - 1),
            hn::LoadU(d, rows.row + x + 1),   hn::LoadU(d, rows.below + x - 1),
            hn::LoadU(d, rows.below + x),     hn::LoadU(d, rows.below + x + 1)};
}
#endif

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif

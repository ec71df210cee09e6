/*
 * Caps the grey of strongly coloured pixels in place and finds the largest step between two runs
 * of pixels, both compiled for each Highway target and chosen at run time by the wrappers at the
 * end.
 */
#include <algorithm>
#include <cstddef>

#include "engine/binarise/source/source_rows.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/binarise/source/source_rows_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

constexpr uint8_t saturated_spread = 85;
constexpr uint8_t saturated_grey = 200;

/// Handles whole vectors from `x` on, and returns where they end.
template <class D>
HWY_INLINE int clamp_vectors(D d, const uint8_t* pixels, int x, int width, uint8_t* grey)
{
    for (const int lanes = hn::Lanes(d); width - x >= lanes; x += lanes) {
        hn::Vec<D> a, b, c;
        hn::LoadInterleaved3(d, pixels + ptrdiff_t{x} * 3, a, b, c);
        const auto spread = hn::Max(hn::Max(a, b), c) - hn::Min(hn::Min(a, b), c);
        const auto value = hn::LoadU(d, grey + x);
        const auto clamped = hn::Min(value, hn::Set(d, saturated_grey));
        // Bytes 250, 180 and 160 spread by 90, so a grey of 230 becomes 200 and one of 150 stays;
        // a spread of 84 changes nothing.
        hn::StoreU(hn::IfThenElse(hn::Lt(spread, hn::Set(d, saturated_spread)), value, clamped), d, grey + x);
    }
    return x;
}

void clamp_saturated_row(const uint8_t* pixels, int width, uint8_t* grey)
{
    const int done = clamp_vectors(hn::ScalableTag<uint8_t>(), pixels, 0, width, grey);
    // The remainder goes through the same code one pixel at a time, so nothing beyond `width` is
    // read or written.
    clamp_vectors(hn::CappedTag<uint8_t, 1>(), pixels, done, width, grey);
}

int largest_difference(const uint8_t* a, const uint8_t* b, int count)
{
    uint8_t largest = 0;
    for (int i = 0; i < count; ++i) {
        // The smaller is taken from the larger, so the byte cannot wrap; a `count` of 0 leaves the
        // result at 0.
        largest = std::max<uint8_t>(largest, std::max(a[i], b[i]) - std::min(a[i], b[i]));
    }
    return largest;
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(clamp_saturated_row);

void clamp_saturated_row(const uint8_t* pixels, int width, uint8_t* grey)
{
    HWY_DYNAMIC_DISPATCH(clamp_saturated_row)(pixels, width, grey);
}

HWY_EXPORT(largest_difference);

int largest_difference(const uint8_t* a, const uint8_t* b, int count)
{
    return HWY_DYNAMIC_DISPATCH(largest_difference)(a, b, count);
}

}  // namespace talmir
#endif

/*
 * Turns rows of grey bytes into bits and back, a vector of pixels at a time and the remainder by
 * plain loops. The part between the HWY namespace macros is compiled for each target; the
 * functions at the end are compiled once and choose a target at run time. They also settle what
 * that part cannot take, such as thresholds that do not fit a byte.
 */
#include <algorithm>

#include "engine/core/raster/bits.h"
#include "engine/core/raster/packing.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/core/raster/packing_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR
/// Highway keeps the first lane in the lowest bit of a mask byte, and a row keeps it in the highest.
template <class D>
HWY_INLINE hn::Vec<D> mirror_eights(D d, hn::Vec<D> v)
{
    // The lookup stays within blocks of 16 bytes, so each block gets this order. Pixel 0 moves to
    // lane 7, whose mask bit is the highest of the first byte.
    alignas(16) static constexpr uint8_t order[16] = {7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8};
    return hn::TableLookupBytes(v, hn::LoadDup128(d, order));
}
#endif

/// With `Uniform`, `thresholds` points to the one threshold of the whole row.
template <bool Uniform>
HWY_INLINE void pack_row(const uint8_t* grey, int width, const uint8_t* thresholds, uint8_t* bits)
{
    int x = 0;
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<uint8_t> d;
    const int lanes = hn::Lanes(d);
    const auto uniform = hn::Set(d, thresholds[0]);
    // A vector has a multiple of 8 lanes, so x / 8 is exact and the loop below starts on a fresh
    // byte.
    for (; width - x >= lanes; x += lanes) {
        const auto limit = Uniform ? uniform : mirror_eights(d, hn::LoadU(d, thresholds + x));
        hn::StoreMaskBits(d, hn::Lt(mirror_eights(d, hn::LoadU(d, grey + x)), limit), bits + x / 8);
    }
#endif
    while (x < width) {
        uint8_t* byte = bits + x / 8;
        int packed = 0;
        // With 10 pixels left, the second byte takes two, in bits 7 and 6; its other six stay 0,
        // which is white.
        for (int bit = 7; bit >= 0 && x < width; --bit, ++x) {
            packed |= (grey[x] < thresholds[Uniform ? 0 : x]) << bit;
        }
        *byte = static_cast<uint8_t>(packed);
    }
}

void pack_uniform(const uint8_t* grey, int width, uint8_t threshold, uint8_t* bits)
{
    pack_row<true>(grey, width, &threshold, bits);
}

void pack_each(const uint8_t* grey, int width, const uint8_t* thresholds, uint8_t* bits)
{
    pack_row<false>(grey, width, thresholds, bits);
}

void expand_bits(const uint8_t* bits, int width, uint8_t black, uint8_t white, uint8_t* grey)
{
    int x = 0;
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<uint8_t> d;
    const int lanes = hn::Lanes(d);
    for (; width - x >= lanes; x += lanes) {
        const auto values =
            hn::IfThenElse(hn::LoadMaskBits(d, bits + x / 8), hn::Set(d, black), hn::Set(d, white));
        hn::StoreU(mirror_eights(d, values), d, grey + x);
    }
#endif
    for (; x < width; ++x) grey[x] = is_black(bits, x) ? black : white;
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(pack_uniform);
HWY_EXPORT(pack_each);
HWY_EXPORT(expand_bits);

void pack_below(const uint8_t* grey, int width, int threshold, uint8_t* bits)
{
    // A cast would turn 256 into 0 and blacken nothing. The clamp below is needed likewise, as -1
    // would become 255.
    if (threshold > UINT8_MAX) {
        std::fill_n(bits, bytes_for(width), 0);
        paint_span(bits, 0, width, Colour::black);
    } else {
        HWY_DYNAMIC_DISPATCH(pack_uniform)(grey, width, static_cast<uint8_t>(std::max(threshold, 0)), bits);
    }
}

void pack_below(const uint8_t* grey, int width, const uint8_t* thresholds, uint8_t* bits)
{
    // pack_row reads thresholds[0] before it looks at the width, so an empty row must not get
    // there.
    if (width > 0) HWY_DYNAMIC_DISPATCH(pack_each)(grey, width, thresholds, bits);
}

void expand_bits(const uint8_t* bits, int width, uint8_t black, uint8_t white, uint8_t* grey)
{
    HWY_DYNAMIC_DISPATCH(expand_bits)(bits, width, black, white, grey);
}

}  // namespace talmir
#endif

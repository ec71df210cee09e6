// Neither weighted sum fits 16 bits, so each weight is split into a high and a low part whose sums do.
#include <cstddef>

#include "engine/core/grey/luma.h"

#undef HWY_TARGET_INCLUDE
// foreach_target.h includes this path again for each further target, so the code up to HWY_ONCE is
// compiled several times, each time with another HWY_TARGET and HWY_NAMESPACE.
#define HWY_TARGET_INCLUDE "engine/core/grey/luma_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "engine/core/grey/lanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

#if HWY_TARGET != HWY_SCALAR
struct Channels {
    PairVec red, green, blue;
};

/// The weighted sum of the channels, shifted right by `Shift`.
template <int Shift, int Red, int Green, int Blue>
HWY_INLINE PairVec shifted_sum(const Channels& c)
{
    // The sum is unit * high + low, so shifting it equals high + (low >> Shift). Shift 8 splits
    // 19595 into 76 * 256 + 139; the three high parts add up to 255 and the low ones to 256, so
    // with all channels at 255 the sums reach 65025 and 65280, both below 65536.
    const PairLanes d;
    constexpr int unit = 1 << Shift;
    const auto high = c.red * hn::Set(d, Red / unit) + c.green * hn::Set(d, Green / unit) +
                      c.blue * hn::Set(d, Blue / unit);
    const auto low = c.red * hn::Set(d, Red % unit) + c.green * hn::Set(d, Green % unit) +
                     c.blue * hn::Set(d, Blue % unit);
    return high + hn::ShiftRight<Shift>(low);
}

HWY_INLINE PairVec luma_lanes(Luma formula, const Channels& c)
{
    // The weights add up to 65536, which the two shifts by 8 divide out, so white stays 255.
    if (formula == Luma::fixed_point) return hn::ShiftRight<8>(shifted_sum<8, 19595, 38470, 7471>(c));
    // 2^22 / 125, rounded up: the product divides exactly by 125 over the range of the sum.
    constexpr uint16_t reciprocal = 33555;
    // The weights add up to 1000: shifted_sum divides by 8 and this line by 125. MulHigh drops 16
    // bits and the shift 6, together the 22 of the reciprocal. For white, 31875 * 33555 >> 16 is
    // 16320, and >> 6 gives 255.
    return hn::ShiftRight<6>(hn::MulHigh(shifted_sum<3, 299, 587, 114>(c), hn::Set(PairLanes(), reciprocal)));
}

/// Converts as many whole vectors as the row holds, and returns the number of pixels done.
template <ColourLayout Layout>
HWY_INLINE int luma_vectors(Luma formula, const uint8_t* pixels, int width, uint8_t* grey)
{
    const ByteLanes d;
    const int lanes = hn::Lanes(d);
    int x = 0;
    // A partial vector is left to the caller, so no load or store passes the end of the row: with
    // 16 lanes and a width of 40, 32 pixels are done here.
    for (; width - x >= lanes; x += lanes, pixels += lanes * Layout.size) {
        ByteVec bytes[4];
        if constexpr (Layout.size == 3) {
            hn::LoadInterleaved3(d, pixels, bytes[0], bytes[1], bytes[2]);
        } else {
            hn::LoadInterleaved4(d, pixels, bytes[0], bytes[1], bytes[2], bytes[3]);
        }
        const ByteVec r = bytes[Layout.red], g = bytes[Layout.green], b = bytes[Layout.blue];
        const PairVec even = luma_lanes(formula, {widened<false>(r), widened<false>(g), widened<false>(b)});
        const PairVec odd = luma_lanes(formula, {widened<true>(r), widened<true>(g), widened<true>(b)});
        hn::StoreU(interleaved(even, odd), d, grey + x);
    }
    return x;
}
#endif

template <ColourLayout Layout>
HWY_INLINE void luma_pixels(Luma formula, const uint8_t* pixels, int width, uint8_t* grey)
{
    int x = 0;
#if HWY_TARGET != HWY_SCALAR
    x = luma_vectors<Layout>(formula, pixels, width, grey);
#endif
    for (; x < width; ++x) {
        // `pixels` still points at the start of the row, as luma_vectors advanced its own copy.
        // The ptrdiff_t keeps the byte offset from overflowing an int.
        const uint8_t* pixel = pixels + ptrdiff_t{x} * Layout.size;
        grey[x] = luma(formula, pixel[Layout.red], pixel[Layout.green], pixel[Layout.blue]);
    }
}

// Turns the run-time order into a template argument, so that the channel positions are constants
// inside the loops.
void luma_row(Luma formula, ChannelOrder order, const uint8_t* pixels, int width, uint8_t* grey)
{
    switch (order) {
        case ChannelOrder::rgb:
            return luma_pixels<layout_of(ChannelOrder::rgb)>(formula, pixels, width, grey);
        case ChannelOrder::bgr:
            return luma_pixels<layout_of(ChannelOrder::bgr)>(formula, pixels, width, grey);
        case ChannelOrder::xrgb:
            return luma_pixels<layout_of(ChannelOrder::xrgb)>(formula, pixels, width, grey);
    }
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(luma_row);

void luma_row(Luma formula, ChannelOrder order, const uint8_t* pixels, int width, uint8_t* grey)
{
    HWY_DYNAMIC_DISPATCH(luma_row)(formula, order, pixels, width, grey);
}

}  // namespace talmir
#endif

// The even and the odd bytes take turns in the same 16-bit lanes, which saves all shuffling.
#include "engine/geometry/deskew/blend.h"

#undef HWY_TARGET_INCLUDE
// Highway includes this path again for each further target, so it must name this very file.
#define HWY_TARGET_INCLUDE "engine/geometry/deskew/blend_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "engine/core/grey/lanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

// Each share is rounded down by itself: 100 with 200 behind it, at weight 64 of 256, gives 100 -
// 25 + 50 = 125. For weights up to `Unit` the result lies between the two values, so it cannot
// leave its channel.
template <int Unit>
HWY_INLINE unsigned blended(unsigned own, unsigned behind, unsigned weight)
{
    return own - own * weight / Unit + behind * weight / Unit;
}

#if HWY_TARGET != HWY_SCALAR
/// Each byte times its weight, over 256.
HWY_INLINE ByteVec share(ByteVec bytes, ByteVec weights)
{
    // An even byte is shifted to the top of its lane, so the high half of the product is already
    // its share. An odd product only drops its low byte: 200 x 64 = 0x3200 leaves 0x32, which is
    // 50, in the right place.
    const PairLanes d;
    const PairVec even = hn::MulHigh(hn::ShiftLeft<8>(hn::BitCast(d, bytes)), widened<false>(weights));
    const PairVec odd = hn::AndNot(hn::Set(d, 0xFF), widened<true>(bytes) * widened<true>(weights));
    return hn::BitCast(ByteLanes(), even | odd);
}
#endif

HWY_INLINE void blend_bytes(const uint8_t* own, const uint8_t* behind, const uint8_t* weights,
                            ptrdiff_t bytes, uint8_t* HWY_RESTRICT out)
{
    ptrdiff_t i = 0;
#if HWY_TARGET != HWY_SCALAR
    const ByteLanes d;
    for (const ptrdiff_t lanes = hn::Lanes(d); bytes - i >= lanes; i += lanes) {
        const auto p = hn::LoadU(d, own + i);
        const auto w = hn::LoadU(d, weights + i);
        hn::StoreU(p - share(p, w) + share(hn::LoadU(d, behind + i), w), d, out + i);
    }
#endif
    // Takes what is left after the last full vector, or everything on the scalar target. The
    // rounding is the same, so the vector width does not show in the result.
    for (; i < bytes; ++i)
        out[i] = static_cast<uint8_t>(blended<weight_unit(1)>(own[i], behind[i], weights[i]));
}

HWY_INLINE void blend_packed(const uint8_t* own, const uint8_t* behind, const uint8_t* weights,
                             ptrdiff_t bytes, uint8_t* HWY_RESTRICT out)
{
    constexpr int unit = weight_unit(packed_pixel_size);
    for (ptrdiff_t i = 0; i < bytes; i += packed_pixel_size) {
        const unsigned p = own[i] << 8 | own[i + 1];
        const unsigned q = behind[i] << 8 | behind[i + 1];
        // Only the first weight of each pair is read. At weight 16, 0x7FFF with 0 behind it gives
        // 31 - 15 + 0 = 16 in each channel, so 0x4210; bit 15 comes out as 0.
        const auto channel = [&](int shift) {
            return blended<unit>((p >> shift) % unit, (q >> shift) % unit, weights[i]) << shift;
        };
        const unsigned pixel = channel(10) | channel(5) | channel(0);
        out[i] = static_cast<uint8_t>(pixel >> 8);
        out[i + 1] = static_cast<uint8_t>(pixel);
    }
}

void blend_pixels(int pixel_size, const uint8_t* own, const uint8_t* behind, const uint8_t* weights,
                  ptrdiff_t bytes, uint8_t* out)
{
    if (pixel_size == packed_pixel_size) return blend_packed(own, behind, weights, bytes, out);
    blend_bytes(own, behind, weights, bytes, out);
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(blend_pixels);

void blend_pixels(int pixel_size, const uint8_t* own, const uint8_t* behind, const uint8_t* weights,
                  ptrdiff_t bytes, uint8_t* out)
{
    HWY_DYNAMIC_DISPATCH(blend_pixels)(pixel_size, own, behind, weights, bytes, out);
}

}  // namespace talmir
#endif

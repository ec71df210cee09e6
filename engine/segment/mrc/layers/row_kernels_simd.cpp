/*
 * Implements the row loops once and has Highway compile them for several instruction sets.
 * `foreach_target.h` includes this file again for each target, and each pass puts its functions in
 * a namespace of its own. The part under `HWY_ONCE` is compiled a single time and forwards the
 * public functions to the best version for the running processor. Most kernels handle whole
 * vectors first and finish the row with a scalar loop, which also does all the work of the
 * pixel-splitting kernels on the scalar target.
 */
#include <algorithm>
#include <numeric>

#include "engine/segment/mrc/layers/row_kernels.h"

#undef HWY_TARGET_INCLUDE
// Has to be the path of this very file, because `foreach_target.h` includes it by this name. It
// must change if the file moves.
#define HWY_TARGET_INCLUDE "engine/segment/mrc/layers/row_kernels_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "engine/core/grey/lanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

#if HWY_TARGET != HWY_SCALAR
using HalfLanes = hn::Half<ByteLanes>;

// Loads one vector of pixels with each channel in a vector of its own, so the kernels can treat
// colour as three grey rows.
template <int Channels>
struct Split {
    HWY_INLINE explicit Split(const uint8_t* pixels)
    {
        if constexpr (Channels == 1) {
            channel[0] = hn::LoadU(ByteLanes(), pixels);
        } else {
            hn::LoadInterleaved3(ByteLanes(), pixels, channel[0], channel[1], channel[2]);
        }
    }

    ByteVec channel[Channels];
};

template <Sign S>
HWY_INLINE void accumulate_lanes(hn::Vec<HalfLanes> values, uint16_t* sums)
{
    const PairLanes d;
    const auto old = hn::LoadU(d, sums);
    hn::StoreU(S == Sign::plus ? old + hn::PromoteTo(d, values) : old - hn::PromoteTo(d, values), d, sums);
}

// Widened to 16 bits, a vector of bytes fills two vectors, so each half goes to its own stretch of
// the sums.
template <Sign S>
HWY_INLINE void accumulate_vector(ByteVec values, uint16_t* sums)
{
    accumulate_lanes<S>(hn::LowerHalf(HalfLanes(), values), sums);
    accumulate_lanes<S>(hn::UpperHalf(HalfLanes(), values), sums + hn::Lanes(PairLanes()));
}

HWY_INLINE PairVec pair_sums(ByteVec values)
{
    return widened<false>(values) + widened<true>(values);
}

HWY_INLINE hn::Vec<HalfLanes> block_means(ByteVec top, ByteVec bottom)
{
    // Two neighbours add up to at most 510 and a block to at most 1020, so the sums fit their
    // lanes, and the means are at most 255. The narrowing below, which saturates, therefore
    // changes nothing.
    const auto means = hn::ShiftRight<2>(pair_sums(top) + pair_sums(bottom));
    return hn::DemoteTo(HalfLanes(), hn::BitCast(hn::RebindToSigned<PairLanes>(), means));
}
#endif

template <Sign S, int Channels>
HWY_INLINE void accumulate(const uint8_t* pixels, const uint8_t* chosen, int width, SumRows sums)
{
    int x = 0;
#if HWY_TARGET != HWY_SCALAR
    const ByteLanes d;
    for (const int lanes = hn::Lanes(d); width - x >= lanes; x += lanes) {
        const auto keep = hn::LoadU(d, chosen + x);
        // Where nothing is chosen, neither the pixels nor the sums are touched.
        if (hn::AllFalse(d, hn::MaskFromVec(keep))) continue;
        const Split<Channels> split(pixels + Channels * x);
        // A chosen byte is 255, so it lets a channel value through whole, and masked with 1 it
        // counts one pixel. A chosen pixel of 90 adds 1 to the count and 90 to the sum.
        accumulate_vector<S>(keep & hn::Set(d, 1), sums.counts + x);
        for (int c = 0; c < Channels; ++c) accumulate_vector<S>(keep & split.channel[c], sums.channel(c) + x);
    }
#endif
    constexpr int sign = S == Sign::plus ? 1 : -1;
    for (; x < width; ++x) {
        if (!chosen[x]) continue;
        sums.counts[x] += sign;
        for (int c = 0; c < Channels; ++c) sums.channel(c)[x] += sign * pixels[Channels * x + c];
    }
}

void accumulate_row(Sign sign, int channels, const uint8_t* pixels, const uint8_t* chosen, int width,
                    SumRows sums)
{
    // Channel count and sign are settled once per row, so the inner loops have no branches on
    // them. Any count other than 1 is taken as 3.
    if (channels == 1 && sign == Sign::plus) return accumulate<Sign::plus, 1>(pixels, chosen, width, sums);
    if (channels == 1) return accumulate<Sign::minus, 1>(pixels, chosen, width, sums);
    if (sign == Sign::plus) return accumulate<Sign::plus, 3>(pixels, chosen, width, sums);
    accumulate<Sign::minus, 3>(pixels, chosen, width, sums);
}

// Reads up to `length` - 1 values past the last position, so the caller must have that many
// entries there. Sums are kept in 16 bits, which is enough for a window of 16 x 16 white pixels:
// 256 * 255 = 65280.
void sum_stretches(const uint16_t* values, int length, int width, uint16_t* sums)
{
    const hn::ScalableTag<uint16_t> d;
    int x = 0;
    for (const int lanes = hn::Lanes(d); width - x >= lanes; x += lanes) {
        auto sum = hn::Zero(d);
        for (int i = 0; i < length; ++i) sum += hn::LoadU(d, values + x + i);
        hn::StoreU(sum, d, sums + x);
    }
    for (; x < width; ++x) sums[x] = std::accumulate(values + x, values + x + length, uint16_t{0});
}

template <int Channels>
HWY_INLINE void halve(const uint8_t* top, const uint8_t* bottom, int width, uint8_t* out)
{
    int x = 0;
#if HWY_TARGET != HWY_SCALAR
    const HalfLanes d;
    // `lanes` counts results. Each takes two source pixels per row, so a step reads full vectors
    // of bytes and writes half ones.
    for (const int lanes = hn::Lanes(d); width - x >= lanes; x += lanes) {
        const Split<Channels> a(top + 2 * Channels * x), b(bottom + 2 * Channels * x);
        hn::Vec<HalfLanes> means[Channels];
        for (int c = 0; c < Channels; ++c) means[c] = block_means(a.channel[c], b.channel[c]);
        if constexpr (Channels == 1) {
            hn::StoreU(means[0], d, out + x);
        } else {
            hn::StoreInterleaved3(means[0], means[1], means[2], d, out + Channels * x);
        }
    }
#endif
    for (; x < width; ++x) {
        for (int c = 0; c < Channels; ++c) {
            // For x = 1 and c = 2 in colour, these are bytes 8 and 11, the last channel of source
            // pixels 2 and 3, and the result goes to byte 5.
            const int left = 2 * Channels * x + c, right = left + Channels;
            out[Channels * x + c] = (top[left] + top[right] + bottom[left] + bottom[right]) >> 2;
        }
    }
}

void halve_rows(int channels, const uint8_t* top, const uint8_t* bottom, int width, uint8_t* out)
{
    channels == 1 ? halve<1>(top, bottom, width, out) : halve<3>(top, bottom, width, out);
}

void mix_rows(const uint8_t* top, const uint8_t* bottom, int top_weight, int bottom_weight, int count,
              int32_t* HWY_RESTRICT out)
{
    // The weights fit 16 signed bits because they are below 2^15. The results keep their scale:
    // bytes 100 and 200 with weights 1536 and 512 give 256000, which is 125 * 2048.
    const auto a = static_cast<int16_t>(top_weight), b = static_cast<int16_t>(bottom_weight);
    for (int i = 0; i < count; ++i) out[i] = top[i] * a + bottom[i] * b;
}

// Meant for three channels only. The grey caller skips it and tests its row directly.
void first_and_lowest(const uint8_t* pixels, int width, uint8_t* first, uint8_t* lowest)
{
    int x = 0;
#if HWY_TARGET != HWY_SCALAR
    const ByteLanes d;
    for (const int lanes = hn::Lanes(d); width - x >= lanes; x += lanes) {
        const Split<3> split(pixels + 3 * x);
        hn::StoreU(split.channel[0], d, first + x);
        hn::StoreU(hn::Min(split.channel[0], hn::Min(split.channel[1], split.channel[2])), d, lowest + x);
    }
#endif
    for (; x < width; ++x) {
        first[x] = pixels[3 * x];
        lowest[x] = std::min({pixels[3 * x], pixels[3 * x + 1], pixels[3 * x + 2]});
    }
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

// Each export makes a table with the versions of one function, from which the wrappers below
// choose at run time. A new kernel needs an export, a wrapper and a declaration in the header.
HWY_EXPORT(accumulate_row);
HWY_EXPORT(sum_stretches);
HWY_EXPORT(halve_rows);
HWY_EXPORT(mix_rows);
HWY_EXPORT(first_and_lowest);

void accumulate_row(Sign sign, int channels, const uint8_t* pixels, const uint8_t* chosen, int width,
                    SumRows sums)
{
    HWY_DYNAMIC_DISPATCH(accumulate_row)(sign, channels, pixels, chosen, width, sums);
}

void sum_stretches(const uint16_t* values, int length, int width, uint16_t* sums)
{
    HWY_DYNAMIC_DISPATCH(sum_stretches)(values, length, width, sums);
}

void halve_rows(int channels, const uint8_t* top, const uint8_t* bottom, int width, uint8_t* out)
{
    HWY_DYNAMIC_DISPATCH(halve_rows)(channels, top, bottom, width, out);
}

void mix_rows(const uint8_t* top, const uint8_t* bottom, int top_weight, int bottom_weight, int count,
              int32_t* out)
{
    HWY_DYNAMIC_DISPATCH(mix_rows)(top, bottom, top_weight, bottom_weight, count, out);
}

void first_and_lowest(const uint8_t* pixels, int width, uint8_t* first, uint8_t* lowest)
{
    HWY_DYNAMIC_DISPATCH(first_and_lowest)(pixels, width, first, lowest);
}

}  // namespace talmir
#endif

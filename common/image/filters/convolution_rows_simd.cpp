/*
 * Computes rows of a convolution with Highway, which compiles the first part once for each target
 * instruction set; the functions at the end pick a version for the running CPU. For double
 * weights, ink_of_row prepares the ink, and subtract_weighted_ink then sums it in blocks and
 * subtracts the sums from the target row. subtract_taps does the work of a whole column kernel in
 * one pass of 16-bit integers.
 */
#include <algorithm>

#include "common/image/filters/convolution_rows.h"

#undef HWY_TARGET_INCLUDE
// foreach_target.h includes this path again for each target, so it must change if the file moves.
#define HWY_TARGET_INCLUDE "common/image/filters/convolution_rows_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace common::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

void ink_of_row(const uint8_t* HWY_RESTRICT grey, int width, double* HWY_RESTRICT ink)
{
    for (int x = 0; x < width; ++x) ink[x] = 255 - grey[x];
}

/// The weighted sums of one block, four vectors at a time so that the additions overlap.
HWY_INLINE void weigh_block(const double* ink, std::span<const double> weights, double* sums)
{
    // The cap of 8 lanes makes four vectors at most 32 doubles, so whole steps always fill the
    // block exactly.
    const hn::CappedTag<double, ink_block / 4> d;
    const size_t lanes = hn::Lanes(d);
    for (size_t x = 0; x < ink_block; x += 4 * lanes) {
        auto s0 = hn::Zero(d), s1 = s0, s2 = s0, s3 = s0;
        const double* under = ink + x;
        for (const double weight : weights) {
            const auto w = hn::Set(d, weight);
            // Mul and Add stay separate because a fused operation rounds only once and could give
            // other sums.
            s0 = hn::Add(s0, hn::Mul(hn::LoadU(d, under), w));
            s1 = hn::Add(s1, hn::Mul(hn::LoadU(d, under + lanes), w));
            s2 = hn::Add(s2, hn::Mul(hn::LoadU(d, under + 2 * lanes), w));
            s3 = hn::Add(s3, hn::Mul(hn::LoadU(d, under + 3 * lanes), w));
            // Moving on by one double per weight lines up ink[x + i] with weights[i]. A block thus
            // reads weights.size() - 1 values beyond its 32.
            ++under;
        }
        hn::Store(s0, d, sums + x);
        hn::Store(s1, d, sums + x + lanes);
        hn::Store(s2, d, sums + x + 2 * lanes);
        hn::Store(s3, d, sums + x + 3 * lanes);
    }
}

HWY_INLINE void subtract_block(const double* sums, int count, uint8_t* grey)
{
    int x = 0;
#if HWY_TARGET != HWY_SCALAR
    const hn::CappedTag<double, ink_block / 4> d;
    const hn::Rebind<int32_t, decltype(d)> d32;
    const hn::Rebind<uint8_t, decltype(d)> d8;
    for (const int lanes = hn::Lanes(d); count - x >= lanes; x += lanes) {
        const auto before = hn::PromoteTo(d, hn::PromoteTo(d32, hn::LoadU(d8, grey + x)));
        const auto after = hn::Min(hn::Sub(before, hn::Load(d, sums + x)), hn::Set(d, 255));
        // The conversion to int32 truncates, and the one to uint8 turns negative values into 0:
        // 100 - 30.6 gives 69, and 10 - 30.6 gives 0.
        hn::StoreU(hn::DemoteTo(d8, hn::DemoteTo(d32, after)), d8, grey + x);
    }
#endif
    for (; x < count; ++x) grey[x] = static_cast<uint8_t>(std::clamp(grey[x] - sums[x], 0.0, 255.0));
}

void subtract_weighted_ink(const double* ink, std::span<const double> weights, int width, uint8_t* grey)
{
    HWY_ALIGN double sums[ink_block];
    for (ptrdiff_t x = 0; x < width; x += ink_block) {
        weigh_block(ink + x, weights, sums);
        // Sums are made for all 32 pixels, but only those inside the row are used: a width of 70
        // ends with a block of 6.
        subtract_block(sums, std::min<int>(ink_block, width - x), grey + x);
    }
}

void subtract_taps(std::span<const InkTap> taps, uint8_t fill, int width, uint8_t* grey)
{
    int x = 0;
#if HWY_TARGET != HWY_SCALAR
    // Even and odd pixels are summed apart, each in the 16-bit lane that holds both.
    const hn::ScalableTag<uint8_t> d8;
    const hn::Repartition<uint16_t, decltype(d8)> d;
    for (const int lanes = hn::Lanes(d8); width >= lanes && x < width; x += lanes) {
        // The last vector slides back to end at the row's end. With 16 lanes and a width of 40, it
        // starts at 24 instead of 32 and writes 8 pixels again with the same values, since they
        // depend only on `taps` and `fill`.
        x = std::min(x, width - lanes);
        auto even = hn::Zero(d), odd = even;
        for (const InkTap tap : taps) {
            // Inverting a byte gives 255 minus its value, which is the ink.
            const auto ink = hn::BitCast(d, hn::Not(hn::LoadU(d8, tap.row + x)));
            const auto even_ink = hn::And(ink, hn::Set(d, 0xFF)), odd_ink = hn::ShiftRight<8>(ink);
            // MulHigh is the product shifted right by 16: ink 200 with `spared` 32768 keeps 100
            // and takes 100. Even 128 taps of 255 add up to just 32640.
            even = hn::Add(even, hn::Sub(even_ink, hn::MulHigh(even_ink, hn::Set(d, tap.spared))));
            odd = hn::Add(odd, hn::Sub(odd_ink, hn::MulHigh(odd_ink, hn::Set(d, tap.spared))));
        }
        even = hn::SaturatedSub(hn::Set(d, fill), even);
        odd = hn::SaturatedSub(hn::Set(d, fill), odd);
        // Neither half exceeds `fill`, so each fits its byte when they are joined.
        hn::StoreU(hn::BitCast(d8, hn::Or(even, hn::ShiftLeft<8>(odd))), d8, grey + x);
    }
#endif
    // Handles rows narrower than a vector, and whole rows on the scalar target. It must round just
    // as the vectors do.
    for (; x < width; ++x) {
        int left = fill;
        for (const InkTap tap : taps) {
            const int ink = 255 - tap.row[x];
            left -= ink - (ink * tap.spared >> 16);
        }
        grey[x] = static_cast<uint8_t>(std::max(left, 0));
    }
}

}  // namespace common::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace common {

// Each export makes a table of the versions compiled above, from which the dispatch below chooses
// at run time.
HWY_EXPORT(ink_of_row);
HWY_EXPORT(subtract_weighted_ink);
HWY_EXPORT(subtract_taps);

void ink_of_row(const uint8_t* grey, int width, double* ink)
{
    HWY_DYNAMIC_DISPATCH(ink_of_row)(grey, width, ink);
}

void subtract_weighted_ink(const double* ink, std::span<const double> weights, int width, uint8_t* grey)
{
    HWY_DYNAMIC_DISPATCH(subtract_weighted_ink)(ink, weights, width, grey);
}

void subtract_taps(std::span<const InkTap> taps, uint8_t fill, int width, uint8_t* grey)
{
    HWY_DYNAMIC_DISPATCH(subtract_taps)(taps, fill, width, grey);
}

}  // namespace common
#endif

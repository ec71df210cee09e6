/*
 * Holds the row kernels of the gradient method, built once for each instruction set and chosen at
 * run time. Most are plain loops over the inner columns. The search for ridges has two stages:
 * vectors settle nearly all pixels in 16-bit arithmetic and mark the rest, which a scalar test
 * with the exact rounding then decides. On the scalar target that test decides every pixel that is
 * not below the lower limit.
 */
#include "engine/binarise/gradient/edge_rows.h"

#undef HWY_TARGET_INCLUDE
// Must name this very file, since Highway includes it again for each target.
#define HWY_TARGET_INCLUDE "engine/binarise/gradient/edge_rows_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "engine/binarise/grey/compass-inl.h"

// Lets the functions up to `HWY_AFTER_NAMESPACE` use the target's instructions. Lambdas do not
// inherit this and need `HWY_ATTR`.
HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

void inner_gradients(RowTriple grey, int width, GradientRow out)
{
    for (int x = 1; x < width - 1; ++x) out.set(x, grey.sobel(x));
}

void inner_binomial(RowTriple grey, int width, uint8_t* __restrict out)
{
    for (int x = 1; x < width - 1; ++x) {
        // Added to the sum of the nine pixels, this gives the sides weight 2 and the centre 4. The
        // weights total 16, so the largest sum is 16 * 255 = 4080, and the shift divides by 16,
        // rounding down.
        const int cross = grey.above[x] + grey.below[x] + grey.row[x - 1] + grey.row[x + 1] + 3 * grey.row[x];
        out[x] = static_cast<uint8_t>(static_cast<uint16_t>(grey.sum(x) + cross) >> 4);
    }
}

uint8_t largest_byte(const uint8_t* bytes, int count)
{
    uint8_t largest = 0;
    for (int i = 0; i < count; ++i) largest = std::max(largest, bytes[i]);
    return largest;
}

/// Whether the magnitude does not rise towards the dark side of the pixel, and falls towards the bright. On
/// each side it is interpolated between a side and a corner neighbour, with weights of 16 fractional bits.
HWY_INLINE bool is_ridge(RowTriple magnitudes, int gx, int gy, ptrdiff_t x)
{
    // Must not be 0, as it divides below; `edge_nonmax_row` sees to that.
    const int centre = magnitudes.row[x];
    const int across = (std::abs(gx) << 16) / centre, down = (std::abs(gy) << 16) / centre;
    const auto rise = [&](bool right, bool below) {
        const uint8_t* next_row = below ? magnitudes.below : magnitudes.above;
        const ptrdiff_t next_x = right ? x + 1 : x - 1;
        const int side = across > down ? magnitudes.row[next_x] : next_row[x];
        return (next_row[next_x] - side) * std::min(across, down) + (side - centre) * std::max(across, down);
    };
    // A negative gradient means darker to the right or below. The unequal tests keep one pixel of
    // a level pair: for magnitudes 20, 30, 30, 20 in a row that darkens to the right, the first 30
    // is level towards the dark and falls towards the bright, so it stays; the second is level
    // towards the bright and goes.
    return rise(gx < 0, gy < 0) <= 0 && rise(gx >= 0, gy >= 0) < 0;
}

/// Leaves a pixel to `is_ridge`. No magnitude is this large.
constexpr uint8_t undecided = UINT8_MAX;

#if HWY_TARGET != HWY_SCALAR
/// The weights of the two neighbours, not divided by the magnitude.
struct Weights {
    // With gradients 40 and 10, the side neighbour weighs 30 and the corner 10. Together they
    // never exceed 127, the largest component.
    ByteVec side, corner;
};

/// 0 where the magnitude falls towards these neighbours, 1 where it is level and 2 where it rises.
template <bool Odd>
HWY_INLINE PairVec trend_of_half(ByteVec centre, ByteVec side, ByteVec corner, const Weights& weights)
{
    const hn::RebindToSigned<PairLanes> d;
    const PairVec here = widened<Odd>(centre);
    // Magnitudes end at 181 and the weights add up to at most 127, so the rise stays within 181 *
    // 127 = 22987 and fits a signed 16-bit lane. Unsigned lanes may wrap on the way; the cast
    // restores the sign.
    const PairVec rise = (widened<Odd>(side) - here) * widened<Odd>(weights.side) +
                         (widened<Odd>(corner) - here) * widened<Odd>(weights.corner);
    return hn::BitCast(PairLanes(),
                       hn::Clamp(hn::BitCast(d, rise) + hn::Set(d, 1), hn::Zero(d), hn::Set(d, 2)));
}

struct Flank {
    ByteVec trend;
    ByteVec cancelling;  ///< Not 0 where the trend is level although the magnitudes differ.
};

HWY_INLINE Flank flank(ByteVec centre, ByteVec side, ByteVec corner, const Weights& weights)
{
    const ByteVec trend = interleaved(trend_of_half<false>(centre, side, corner, weights),
                                      trend_of_half<true>(centre, side, corner, weights));
    // A level trend with side 60, corner 40 and centre 50 comes from cancelling and is flagged by
    // side ^ centre. If the side equals the centre, the corner's term must be 0 too, and there is
    // nothing to round.
    return {trend, hn::IfThenElseZero(hn::Eq(trend, hn::Set(ByteLanes(), 1)), side ^ centre)};
}

/// Without the division of `is_ridge` a rise fits 16 bits and has the same sign. Only where two terms of
/// unequal weight cancel does the division's rounding decide; those rare pixels stay `undecided`.
HWY_INLINE ByteVec ridge_lanes(RowTriple magnitudes, GradientRow gradients, int x, ByteVec low)
{
    const ByteLanes d;
    const ByteVec centre = hn::LoadU(d, magnitudes.row + x), zero = hn::Zero(d), level = hn::Set(d, 1);
    const auto too_low = hn::Lt(centre, low);
    if (hn::AllTrue(d, too_low)) return zero;

    const hn::RebindToSigned<ByteLanes> signed_lanes;
    const auto gx = hn::LoadU(signed_lanes, gradients.x + x), gy = hn::LoadU(signed_lanes, gradients.y + x);
    const auto dark_right = hn::RebindMask(d, hn::Lt(gx, hn::Zero(signed_lanes)));
    const auto dark_below = hn::RebindMask(d, hn::Lt(gy, hn::Zero(signed_lanes)));
    const ByteVec across = hn::BitCast(d, hn::Abs(gx)), down = hn::BitCast(d, hn::Abs(gy));
    const Weights weights{hn::Max(across, down) - hn::Min(across, down), hn::Min(across, down)};
    const auto towards_dark = [&](const Compass& m) HWY_ATTR {
        const ByteVec side = hn::IfThenElse(hn::Gt(across, down), hn::IfThenElse(dark_right, m.e, m.w),
                                            hn::IfThenElse(dark_below, m.s, m.n));
        const ByteVec corner = hn::IfThenElse(dark_right, hn::IfThenElse(dark_below, m.se, m.ne),
                                              hn::IfThenElse(dark_below, m.sw, m.nw));
        return flank(centre, side, corner, weights);
    };
    const Compass m = load_compass(magnitudes, x);
    // The compass turned by half a circle: east stands for west, south-east for north-west, and so
    // on. The same choice of neighbours then looks towards the bright side.
    const Flank dark = towards_dark(m), bright = towards_dark({m.se, m.s, m.sw, m.e, m.w, m.ne, m.n, m.nw});

    // Stays 0 if either weight is 0, since a single term cannot cancel.
    const ByteVec in_doubt =
        hn::Min(dark.cancelling | bright.cancelling, hn::Min(weights.side, weights.corner));
    const ByteVec value =
        hn::IfThenElse(hn::Eq(in_doubt, zero), hn::IfThenElseZero(hn::Eq(bright.trend, zero), centre),
                       hn::Set(d, undecided));
    // Comes last so that it also overrides `undecided`: a rise on one side rules the pixel out
    // whatever the other side would give.
    return hn::IfThenZeroElse(hn::Or(too_low, hn::Gt(hn::Max(dark.trend, bright.trend), level)), value);
}
#endif

/// Writes the magnitude of a ridge pixel, 0, or `undecided`.
HWY_INLINE void sift_ridges(RowTriple magnitudes, [[maybe_unused]] GradientRow gradients, int end,
                            uint8_t low, uint8_t* ridge)
{
#if HWY_TARGET != HWY_SCALAR
    const ByteVec lows = hn::Set(ByteLanes(), low);
    const auto sift = [&](int x) HWY_ATTR {
        hn::StoreU(ridge_lanes(magnitudes, gradients, x, lows), ByteLanes(), ridge + x);
    };
    if (cover_with_vectors(1, end, sift)) return;
#endif
    // Reached on the scalar target, or when `cover_with_vectors` declines the row.
    for (int x = 1; x < end; ++x) ridge[x] = magnitudes.row[x] < low ? 0 : undecided;
}

int edge_nonmax_row(RowTriple magnitudes, GradientRow gradients, int width, uint8_t low, uint8_t* ridge)
{
    const int end = width - 2;
    // A limit of at least 1 keeps magnitude 0 away from the division in `is_ridge`, and lets 0 in
    // `ridge` mean no ridge.
    sift_ridges(magnitudes, gradients, end, std::max<uint8_t>(low, 1), ridge);
    // Each hit is replaced by a value other than `undecided`, so the search can resume at the same
    // place and ends. The width must be at least 3, or the length would be negative.
    for (uint8_t* at = ridge + 1;
         (at = static_cast<uint8_t*>(std::memchr(at, undecided, ridge + end - at)));) {
        const ptrdiff_t x = at - ridge;
        *at = is_ridge(magnitudes, gradients.x[x], gradients.y[x], x) ? magnitudes.row[x] : 0;
    }
    int count = 0;
    for (int x = 1; x < end; ++x) count += ridge[x] != 0;
    return count;
}

void inner_midranges(RowTriple grey, int width, uint8_t* __restrict levels, uint8_t* __restrict ranges)
{
    for (int x = 1; x < width - 1; ++x) {
        const uint8_t least = grey.least(x), range = grey.greatest(x) - least;
        // The mask is 255 or 0, so the AND keeps the value or clears it. The range has to be
        // written first, as the next line overwrites the mask. Least 40 and greatest 91 give range
        // 51 and mid level 65.
        ranges[x] = levels[x] & range;
        levels[x] &= least + range / 2;
    }
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

// Builds the table of this kernel's versions, one per target. The wrapper below it has the
// signature declared in the header and calls the version that suits the processor.
HWY_EXPORT(inner_gradients);

void inner_gradients(RowTriple grey, int width, GradientRow out)
{
    HWY_DYNAMIC_DISPATCH(inner_gradients)(grey, width, out);
}

HWY_EXPORT(inner_binomial);

void inner_binomial(RowTriple grey, int width, uint8_t* out)
{
    HWY_DYNAMIC_DISPATCH(inner_binomial)(grey, width, out);
}

HWY_EXPORT(largest_byte);

uint8_t largest_byte(const uint8_t* bytes, int count)
{
    return HWY_DYNAMIC_DISPATCH(largest_byte)(bytes, count);
}

HWY_EXPORT(edge_nonmax_row);

int edge_nonmax_row(RowTriple magnitudes, GradientRow gradients, int width, uint8_t low, uint8_t* ridge)
{
    return HWY_DYNAMIC_DISPATCH(edge_nonmax_row)(magnitudes, gradients, width, low, ridge);
}

HWY_EXPORT(inner_midranges);

// The kernel takes both outputs as `__restrict`, so they must not overlap each other or the grey
// rows.
void inner_midranges(RowTriple grey, int width, uint8_t* levels, uint8_t* ranges)
{
    HWY_DYNAMIC_DISPATCH(inner_midranges)(grey, width, levels, ranges);
}

}  // namespace talmir
#endif

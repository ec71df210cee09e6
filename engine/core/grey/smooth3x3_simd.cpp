// The formula equals c + floor(w (S - 9 c) / 1024), S being the sum of all nine pixels, which is one
// 16-bit multiplication. The even and the odd pixels take the two halves of the same 16-bit lanes.
#include "engine/core/grey/smooth3x3.h"
#include "engine/core/raster/plane.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/core/grey/smooth3x3_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "engine/core/grey/lanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

#if HWY_TARGET != HWY_SCALAR
struct EvenOdd {
    PairVec even, odd;
};

HWY_INLINE EvenOdd load_even_odd(const uint8_t* pixels)
{
    const ByteVec bytes = hn::LoadU(ByteLanes(), pixels);
    return {widened<false>(bytes), widened<true>(bytes)};
}

HWY_INLINE EvenOdd column_sums(const uint8_t* above, const EvenOdd& row, const uint8_t* below)
{
    const EvenOdd a = load_even_odd(above);
    const EvenOdd b = load_even_odd(below);
    return {a.even + row.even + b.even, a.odd + row.odd + b.odd};
}

// Gives centre + floor(weight * (sum - 9 * centre) / 1024). For a strength of 0 or more the weight
// is at most 128, which keeps the result within 0 to 255. With weight 64, centre 100 and sum 940,
// the excess is 40, 2560 / 1024 gives 2, and the result is 102.
HWY_INLINE PairVec smoothed(int weight, PairVec sum, PairVec centre)
{
    const hn::RebindToSigned<PairLanes> d;
    // The subtraction may wrap in the unsigned lanes; read as signed it is the true difference,
    // within -2040 to 2040.
    const auto excess = hn::BitCast(d, sum - hn::ShiftLeft<3>(centre) - centre);
    // MulHigh drops 16 bits, so the weight is raised by 6 to leave a division by 2^10. At most it
    // is 128 << 6 = 8192, which fits int16_t.
    return centre +
           hn::BitCast(PairLanes(), hn::MulHigh(excess, hn::Set(d, static_cast<int16_t>(weight << 6))));
}
#endif

/// Columns 1 .. width - 2.
void smooth_inner(int weight, const uint8_t* above, const uint8_t* row, const uint8_t* below, int width,
                  uint8_t* out)
{
#if HWY_TARGET != HWY_SCALAR
    // Each call reads columns x - 1 to x + lanes, hence the end at width - 1.
    const bool done = cover_with_vectors(1, width - 1, [&](int x) HWY_ATTR {
        const EvenOdd left = load_even_odd(row + x - 1);
        const EvenOdd right = load_even_odd(row + x + 1);
        const EvenOdd left_sums = column_sums(above + x - 1, left, below + x - 1);
        const EvenOdd right_sums = column_sums(above + x + 1, right, below + x + 1);
        // The loads start one pixel to either side of x, so left.odd holds pixels x, x + 2 and so
        // on, and right.even x + 1, x + 3 and so on. Columns x and x + 1 belong to both windows;
        // the even result adds column x - 1, the odd one x + 2.
        const PairVec shared = left_sums.odd + right_sums.even;
        const PairVec even = smoothed(weight, shared + left_sums.even, left.odd);
        const PairVec odd = smoothed(weight, shared + right_sums.odd, right.even);
        hn::StoreU(interleaved(even, odd), ByteLanes(), out + x);
    });
    if (done) return;
#endif
    for (int x = 1; x < width - 1; ++x) {
        int sum = 0;
        for (int i = x - 1; i <= x + 1; ++i) sum += above[i] + row[i] + below[i];
        // The shift rounds down for a negative excess too, as MulHigh does: -2560 >> 10 is -3.
        out[x] = static_cast<uint8_t>(row[x] + (weight * (sum - 9 * row[x]) >> 10));
    }
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(smooth_inner);

void smooth3x3_row(int strength, const uint8_t* above, const uint8_t* row, const uint8_t* below, int width,
                   uint8_t* out)
{
    if (width < 1) return;
    HWY_DYNAMIC_DISPATCH(smooth_inner)(1024 / (strength + 8), above, row, below, width, out);
    out[0] = row[0];
    out[width - 1] = row[width - 1];
}

void smooth3x3(int strength, ConstGrey src, Grey dst)
{
    if (src.empty()) return;
    // The unsmoothed rows y - 1 and y, kept because `dst` may be `src`.
    GreyPlane kept(2, src.width);
    for (int y = 0; y < src.height; ++y) {
        uint8_t* row = kept.row(y & 1);
        std::copy_n(src.row(y), src.width, row);
        if (y == 0 || y == src.height - 1) {
            std::copy_n(row, src.width, dst.row(y));
        } else {
            // Slot ~y & 1 still holds row y - 1, and src row y + 1 is intact because only rows
            // before y have been written.
            smooth3x3_row(strength, kept.row(~y & 1), row, src.row(y + 1), src.width, dst.row(y));
        }
    }
}

}  // namespace talmir
#endif

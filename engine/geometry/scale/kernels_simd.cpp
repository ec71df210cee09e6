#include "engine/geometry/scale/kernels.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/geometry/scale/kernels_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;

/// `Windows` is the number of windows, or 0 where it is only known at run time.
template <Filter F, int Windows>
HWY_INLINE void pick_each(Picks picks, const uint8_t* row, std::array<uint8_t*, 4> taps)
{
    constexpr int size = Picks::size, first = taps_of(F).first, count = taps_of(F).last - first + 1;
    const int windows = Windows != 0 ? Windows : picks.windows;
    const int* from = picks.from.data();
    const uint8_t* order = picks.order.data();
    for (size_t to = 0; to < picks.from.size() / windows * size; to += size) {
#if HWY_TARGET != HWY_SCALAR
        const hn::FixedTag<uint8_t, size> d;
        hn::Vec<decltype(d)> bytes[count];
        for (int w = 0; w < windows; ++w, ++from, order += size) {
            const uint8_t* window = row + *from + first;
            const auto own = hn::LoadU(d, order);
            for (int k = 0; k < count; ++k) {
                const auto picked = hn::TableLookupBytesOr0(hn::LoadU(d, window + k), own);
                bytes[k] = w == 0 ? picked : hn::Or(bytes[k], picked);
            }
        }
        for (int k = 0; k < count; ++k) hn::Store(bytes[k], d, taps[first + k] + to);
#else
        for (int w = 0; w < windows; ++w, ++from, order += size) {
            for (int i = 0; i < size; ++i) {
                if (order[i] == Picks::none) continue;
                for (int k = first; k < first + count; ++k) taps[k][to + i] = row[*from + k + order[i]];
            }
        }
#endif
    }
}

template <Filter F>
HWY_INLINE void pick_with(Picks picks, const uint8_t* row, std::array<uint8_t*, 4> taps)
{
    if (picks.windows == 1) return pick_each<F, 1>(picks, row, taps);
    if (picks.windows == 2) return pick_each<F, 2>(picks, row, taps);
    pick_each<F, 0>(picks, row, taps);
}

void pick_taps(Filter filter, Picks picks, const uint8_t* row, std::array<uint8_t*, 4> taps)
{
    if (filter == Filter::bicubic) return pick_with<Filter::bicubic>(picks, row, taps);
    pick_with<Filter::bilinear>(picks, row, taps);
}

template <class WeightsAt>
HWY_INLINE void exact_row(Filter filter, Taps taps, WeightsAt weights_of, uint16_t reciprocal,
                          uint8_t* HWY_RESTRICT out, size_t count)
{
    const auto [a, b, c, d] = taps;
    if (filter == Filter::bicubic) {
        for (size_t x = 0; x < count; ++x) {
            out[x] = weighted_mean(weights_of(x), reciprocal, a[x], b[x], c[x], d[x]);
        }
    } else {
        for (size_t x = 0; x < count; ++x) {
            out[x] = weighted_mean(weights_of(x), reciprocal, 0, b[x], c[x], 0);
        }
    }
}

/// The t of every pixel of a row on the general path: one for them all, or one for each.
struct SameFraction {
    double t;

    double at(size_t) const { return t; }
    template <class D>
    hn::Vec<D> lanes(D d, size_t) const
    {
        return hn::Set(d, t);
    }
};

struct OwnFractions {
    const double* t;

    double at(size_t x) const { return t[x]; }
    template <class D>
    hn::Vec<D> lanes(D d, size_t x) const
    {
        return hn::LoadU(d, t + x);
    }
};

#if HWY_TARGET != HWY_SCALAR
using Doubles = hn::ScalableTag<double>;
using Ints = hn::Rebind<int32_t, Doubles>;

/// The doubles truncated toward zero, for values far inside the range of int32. On x86 that is the one
/// instruction, without the clamp that `DemoteTo` puts before it for values that are not.
HWY_INLINE hn::Vec<Ints> truncated(hn::Vec<Doubles> v)
{
#if HWY_ARCH_X86 && HWY_TARGET == HWY_AVX2
    return hn::Vec<Ints>{_mm256_cvttpd_epi32(v.raw)};
#elif HWY_ARCH_X86 && HWY_TARGET <= HWY_SSSE3
    return hn::Vec<Ints>{_mm_cvttpd_epi32(v.raw)};
#else
    return hn::DemoteTo(Ints(), v);
#endif
}

/// The most pixels that `catmull_rom_block` takes: their terms stay in the nearest cache.
constexpr size_t spline_block = 256;

/// `catmull_rom_at` for pixels x .. x + n - 1; n is a multiple of the 32-bit lanes, and at most
/// `spline_block`. A first sweep forms the integer terms of the polynomial, and a second converts them to
/// doubles straight from memory, which some processors do at twice the rate of a conversion from a register.
/// The polynomial takes the operations of `catmull_rom_at` in its order, so that each lane rounds as the
/// scalar code does.
template <class Fractions>
HWY_INLINE void catmull_rom_block(Taps taps, Fractions fractions, uint8_t* HWY_RESTRICT out, size_t x,
                                  size_t n)
{
    const hn::ScalableTag<int32_t> di;
    const hn::Rebind<uint8_t, decltype(di)> di_bytes;
    const Doubles df;
    const Ints df_ints;
    const hn::Rebind<uint8_t, Doubles> df_bytes;

    // From the highest power down: the cubic's and the square's coefficients, c - a and 2b.
    HWY_ALIGN int32_t terms[4][spline_block];
    for (size_t i = 0; i < n; i += hn::Lanes(di)) {
        const auto tap = [&](int k) { return hn::PromoteTo(di, hn::LoadU(di_bytes, taps[k] + x + i)); };
        const auto a = tap(0), b = tap(1), c = tap(2), d = tap(3);
        const auto b_c = b - c;
        const auto cubic = d - a + (b_c + b_c + b_c);
        hn::Store(cubic, di, terms[0] + i);
        hn::Store(a + c - (b + b) - cubic, di, terms[1] + i);
        hn::Store(c - a, di, terms[2] + i);
        hn::Store(b + b, di, terms[3] + i);
    }
    for (size_t i = 0; i < n; i += hn::Lanes(df)) {
        const auto term = [&](int k) { return hn::PromoteTo(df, hn::Load(df_ints, terms[k] + i)); };
        const auto t = fractions.lanes(df, x + i);
        const auto twice = truncated(((term(0) * t + term(1)) * t + term(2)) * t + term(3));
        hn::StoreU(hn::DemoteTo(df_bytes, hn::ShiftRight<1>(twice)), df_bytes, out + x + i);
    }
}

/// `catmull_rom_at` for all but fewer than a vector of the first pixels. Returns where it stopped.
template <class Fractions>
HWY_INLINE size_t catmull_rom_lanes(Taps taps, Fractions fractions, uint8_t* HWY_RESTRICT out, size_t count)
{
    size_t x = 0;
    for (; x + spline_block <= count; x += spline_block) {
        catmull_rom_block(taps, fractions, out, x, spline_block);
    }
    const size_t lanes = hn::Lanes(hn::ScalableTag<int32_t>()), rest = (count - x) / lanes * lanes;
    if (rest != 0) catmull_rom_block(taps, fractions, out, x, rest);
    return x + rest;
}
#endif

template <class Fractions>
HWY_INLINE void general_row(Filter filter, Taps taps, Fractions fractions, uint8_t* HWY_RESTRICT out,
                            size_t count)
{
    const auto [a, b, c, d] = taps;
    if (filter == Filter::bicubic) {
        size_t x = 0;
#if HWY_TARGET != HWY_SCALAR
        x = catmull_rom_lanes(taps, fractions, out, count);
#endif
        for (; x < count; ++x) out[x] = catmull_rom_at(fractions.at(x), a[x], b[x], c[x], d[x]);
    } else {
        for (size_t x = 0; x < count; ++x) out[x] = linear_at(fractions.at(x), b[x], c[x]);
    }
}

void exact_uniform(Filter filter, Taps taps, Weights weights, uint16_t reciprocal, std::span<uint8_t> out)
{
    const auto same = [weights](size_t) { return weights; };
    exact_row(filter, taps, same, reciprocal, out.data(), out.size());
}

void exact_each(Filter filter, Taps taps, WeightRows w, uint16_t reciprocal, std::span<uint8_t> out)
{
    const auto own = [w](size_t x) { return Weights{w[0][x], w[1][x], w[2][x], w[3][x]}; };
    exact_row(filter, taps, own, reciprocal, out.data(), out.size());
}

void general_uniform(Filter filter, Taps taps, double fraction, std::span<uint8_t> out)
{
    general_row(filter, taps, SameFraction{fraction}, out.data(), out.size());
}

void general_each(Filter filter, Taps taps, const double* fractions, std::span<uint8_t> out)
{
    general_row(filter, taps, OwnFractions{fractions}, out.data(), out.size());
}

}  // namespace
}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(pick_taps);
HWY_EXPORT(exact_uniform);
HWY_EXPORT(exact_each);
HWY_EXPORT(general_uniform);
HWY_EXPORT(general_each);

void pick_taps(Filter filter, Picks picks, const uint8_t* row, std::array<uint8_t*, 4> taps)
{
    HWY_DYNAMIC_DISPATCH(pick_taps)(filter, picks, row, taps);
}

void filter_exact(Filter filter, Taps taps, Weights weights, int denominator, std::span<uint8_t> out)
{
    HWY_DYNAMIC_DISPATCH(exact_uniform)(filter, taps, weights, reciprocal_for(denominator), out);
}

void filter_exact(Filter filter, Taps taps, WeightRows weights, int denominator, std::span<uint8_t> out)
{
    HWY_DYNAMIC_DISPATCH(exact_each)(filter, taps, weights, reciprocal_for(denominator), out);
}

void filter_general(Filter filter, Taps taps, double fraction, std::span<uint8_t> out)
{
    HWY_DYNAMIC_DISPATCH(general_uniform)(filter, taps, fraction, out);
}

void filter_general(Filter filter, Taps taps, const double* fractions, std::span<uint8_t> out)
{
    HWY_DYNAMIC_DISPATCH(general_each)(filter, taps, fractions, out);
}

}  // namespace talmir
#endif

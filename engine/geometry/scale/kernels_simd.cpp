#include "engine/geometry/scale/kernels.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/geometry/scale/kernels_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;

template <Filter F>
HWY_INLINE void pick_each(std::span<const Pick> picks, const uint8_t* row, std::array<uint8_t*, 4> taps)
{
    for (const Pick& pick : picks) {
        const uint8_t* from = row + pick.from;
        const ptrdiff_t to = pick.to;
        for (int k = taps_of(F).first; k <= taps_of(F).last; ++k) {
#if HWY_TARGET != HWY_SCALAR
            const hn::FixedTag<uint8_t, Pick::size> d;
            hn::StoreU(hn::TableLookupBytes(hn::LoadU(d, from + k), hn::LoadU(d, pick.order)), d,
                       taps[k] + to);
#else
            for (int i = 0; i < Pick::size; ++i) taps[k][to + i] = from[k + pick.order[i]];
#endif
        }
    }
}

void pick_taps(Filter filter, std::span<const Pick> picks, const uint8_t* row, std::array<uint8_t*, 4> taps)
{
    if (filter == Filter::bicubic) return pick_each<Filter::bicubic>(picks, row, taps);
    pick_each<Filter::bilinear>(picks, row, taps);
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

template <class FractionAt>
HWY_INLINE void general_row(Filter filter, Taps taps, FractionAt fraction_of, uint8_t* HWY_RESTRICT out,
                            size_t count)
{
    const auto [a, b, c, d] = taps;
    if (filter == Filter::bicubic) {
        for (size_t x = 0; x < count; ++x) out[x] = catmull_rom_at(fraction_of(x), a[x], b[x], c[x], d[x]);
    } else {
        for (size_t x = 0; x < count; ++x) out[x] = linear_at(fraction_of(x), b[x], c[x]);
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
    const auto same = [fraction](size_t) { return fraction; };
    general_row(filter, taps, same, out.data(), out.size());
}

void general_each(Filter filter, Taps taps, const double* fractions, std::span<uint8_t> out)
{
    const auto own = [fractions](size_t x) { return fractions[x]; };
    general_row(filter, taps, own, out.data(), out.size());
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

void pick_taps(Filter filter, std::span<const Pick> picks, const uint8_t* row, std::array<uint8_t*, 4> taps)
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

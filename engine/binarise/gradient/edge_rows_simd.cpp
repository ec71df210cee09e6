#include "engine/binarise/gradient/edge_rows.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/binarise/gradient/edge_rows_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

void inner_gradients(RowTriple grey, int width, GradientRow out)
{
#pragma GCC ivdep
    for (int x = 1; x < width - 1; ++x) out.set(x, grey.sobel(x));
}

void inner_binomial(RowTriple grey, int width, uint8_t* __restrict out)
{
    for (int x = 1; x < width - 1; ++x) {
        const int cross = grey.above[x] + grey.below[x] + grey.row[x - 1] + grey.row[x + 1] + 3 * grey.row[x];
        out[x] = static_cast<uint8_t>(static_cast<uint16_t>(grey.sum(x) + cross) >> 4);
    }
}

HWY_INLINE uint8_t largest_of(const uint8_t* bytes, int count)
{
    uint8_t largest = 0;
    for (int i = 0; i < count; ++i) largest = std::max(largest, bytes[i]);
    return largest;
}

uint8_t largest_byte(const uint8_t* bytes, int count)
{
    return largest_of(bytes, count);
}

/// The two neighbours between which a line from a pixel along its gradient passes.
struct Flank {
    uint8_t side, corner;

    /// How the magnitude grows from `centre` towards here, for a gradient with these two components.
    template <class T>
    HWY_INLINE T rise(uint8_t centre, T major, T minor) const
    {
        return static_cast<T>(static_cast<T>(corner - side) * minor + static_cast<T>(side - centre) * major);
    }
};

/// A pixel is on a ridge when the magnitude does not rise towards the dark side and falls towards the bright.
struct Profile {
    uint8_t centre, major, minor;
    Flank dark, bright;

    HWY_INLINE Profile(RowTriple m, int8_t gx, int8_t gy, ptrdiff_t x) : centre(m.row[x])
    {
        const uint8_t nw = m.above[x - 1], n = m.above[x], ne = m.above[x + 1], w = m.row[x - 1];
        const uint8_t sw = m.below[x - 1], s = m.below[x], se = m.below[x + 1], e = m.row[x + 1];
        const uint8_t across = gx < 0 ? -gx : gx, down = gy < 0 ? -gy : gy;
        major = across > down ? across : down;
        minor = across > down ? down : across;
        const auto pick = [](bool first, uint8_t a, uint8_t b) { return first ? a : b; };
        dark = {pick(across > down, pick(gx < 0, e, w), pick(gy < 0, s, n)),
                pick(gx < 0, pick(gy < 0, se, ne), pick(gy < 0, sw, nw))};
        bright = {pick(across > down, pick(gx < 0, w, e), pick(gy < 0, n, s)),
                  pick(gx < 0, pick(gy < 0, nw, sw), pick(gy < 0, ne, se))};
    }

    /// The definition: the components are divided by the magnitude, in 16 fractional bits.
    HWY_INLINE bool peaks() const
    {
        const int unit_major = (major << 16) / centre, unit_minor = (minor << 16) / centre;
        return dark.rise(centre, unit_major, unit_minor) <= 0 &&
               bright.rise(centre, unit_major, unit_minor) < 0;
    }
};

/// No magnitude is this large.
constexpr uint8_t undecided = UINT8_MAX;

/// Without the division a rise fits 16 bits and has the same sign. Only where two unequal terms cancel does
/// the division's rounding decide; those rare pixels are left `undecided`.
HWY_INLINE uint8_t ridge_value(const Profile& p, uint8_t low)
{
    const auto dark = p.dark.rise<int16_t>(p.centre, p.major, p.minor);
    const auto bright = p.bright.rise<int16_t>(p.centre, p.major, p.minor);
    const bool level = (dark > bright ? dark : bright) <= 0;
    const bool oblique = (p.minor != 0) & (p.minor != p.major);
    const uint8_t tied = oblique & ((dark == 0) | (bright == 0)) ? undecided : 0;
    const uint8_t sure = bright < 0 ? p.centre : 0;
    return level & (p.centre >= low) ? tied | sure : 0;
}

int edge_nonmax_row(RowTriple magnitudes, GradientRow gradients, int width, uint8_t low,
                    uint8_t* __restrict ridge)
{
    low = std::max<uint8_t>(low, 1);
    const int8_t *gx = gradients.x, *gy = gradients.y;
    const int end = width - 2;
    std::fill(ridge + 1, ridge + end, 0);
    for (int x0 = 1, n; x0 < end; x0 += n) {
        n = std::min(chunk_size, end - x0);
        if (largest_of(magnitudes.row + x0, n) < low) continue;
        for (int x = x0; x < x0 + n; ++x) ridge[x] = ridge_value(Profile(magnitudes, gx[x], gy[x], x), low);
    }
    for (uint8_t* at = ridge + 1;
         (at = static_cast<uint8_t*>(std::memchr(at, undecided, ridge + end - at)));) {
        const ptrdiff_t x = at - ridge;
        *at = Profile(magnitudes, gx[x], gy[x], x).peaks() ? magnitudes.row[x] : 0;
    }
    int count = 0;
    for (int x = 1; x < end; ++x) count += ridge[x] != 0;
    return count;
}

void inner_midranges(RowTriple grey, int width, uint8_t* __restrict levels, uint8_t* __restrict ranges)
{
    for (int x = 1; x < width - 1; ++x) {
        const uint8_t least = grey.least(x), range = grey.greatest(x) - least;
        ranges[x] = levels[x] & range;
        levels[x] &= least + range / 2;
    }
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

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

void inner_midranges(RowTriple grey, int width, uint8_t* levels, uint8_t* ranges)
{
    HWY_DYNAMIC_DISPATCH(inner_midranges)(grey, width, levels, ranges);
}

}  // namespace talmir
#endif

// The colour transforms and the spline, written the slow and obvious way.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace talmir::test {

using Triple = std::array<uint8_t, 3>;

inline uint8_t clamped(int value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

inline Triple triple_at(const uint8_t* row, int x)
{
    return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
}

// The result is ordered luma, red difference, blue difference. The differences are divided, not
// shifted, so negative sums truncate towards zero: pure red gives -43 + 128 = 85 last.
inline Triple naive_ycbcr(Triple rgb)
{
    const auto [r, g, b] = rgb;
    return {clamped((19595 * r + 38470 * g + 7471 * b) >> 16),
            clamped((32768 * r - 27440 * g - 5328 * b) / 65536 + 128),
            clamped((-11056 * r - 21712 * g + 32768 * b) / 65536 + 128)};
}

// With `green_from_luma`, green is solved from the luma equation, using red and blue before they
// are clamped; otherwise it comes from the two differences.
inline Triple naive_rgb(Triple ycbcr, bool green_from_luma)
{
    const auto [y, cr, cb] = ycbcr;
    const int r = y + (cr - 128) * 91881 / 65536;
    const int b = y + (cb - 128) * 116130 / 65536;
    const int g = green_from_luma ? (65536 * y - 19595 * r - 7471 * b) / 38470
                                  : y - (46802 * cr + 22553 * cb - 8877440) / 65536;
    return {clamped(r), clamped(g), clamped(b)};
}

// The curve runs from b at t = 0 to c at t = 1; a and d shape it.
inline uint8_t naive_spline(double t, int a, int b, int c, int d)
{
    return clamped(static_cast<int>(
        0.5 * ((((-a + 3 * b - 3 * c + d) * t + (2 * a - 5 * b + 4 * c - d)) * t + (c - a)) * t + 2 * b)));
}

}  // namespace talmir::test

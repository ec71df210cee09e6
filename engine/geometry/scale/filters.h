// The two interpolation filters. Each makes a value between the samples b and c out of the four
// consecutive samples a, b, c, d; the linear one ignores a and d. Results are truncated, so the order of
// the floating-point operations is part of the result.
#pragma once

#include <algorithm>
#include <cstdint>

namespace talmir {

enum class Filter { bilinear, bicubic };

/// Which of a, b, c, d (0 to 3) a filter reads.
struct TapRange {
    int first, last;
};

constexpr TapRange taps_of(Filter filter)
{
    return filter == Filter::bicubic ? TapRange{0, 3} : TapRange{1, 2};
}

/// The straight line from b to c, at 0 <= t < 1.
inline int linear_at(double t, int b, int c)
{
    return static_cast<int>(c * t + (1 - t) * b);
}

/// The Catmull-Rom spline from b to c, at 0 <= t < 1, clamped to a byte.
inline int catmull_rom_at(double t, int a, int b, int c, int d)
{
    const int cubic = d - a + 3 * (b - c);
    const int square = a - 2 * b + c - cubic;
    const int twice = static_cast<int>(((cubic * t + square) * t + (c - a)) * t + 2 * b);
    return std::min(std::max(twice >> 1, 0), 255);
}

/// A filter multiplied out for a t in halves, thirds or quarters. Those of a and d count negative.
struct Weights {
    uint8_t a, b, c, d;
};

/// The weights at t = `phase` / `denominator`. They sum to 54 for thirds, and otherwise to 128.
constexpr Weights weights_at(Filter filter, int phase, int denominator)
{
    constexpr Weights thirds[2][3] = {{{0, 54, 0, 0}, {0, 36, 18, 0}, {0, 18, 36, 0}},
                                      {{0, 54, 0, 0}, {4, 42, 18, 2}, {2, 18, 42, 4}}};
    constexpr Weights quarters[2][4] = {{{0, 128, 0, 0}, {0, 96, 32, 0}, {0, 64, 64, 0}, {0, 32, 96, 0}},
                                        {{0, 128, 0, 0}, {9, 111, 29, 3}, {8, 72, 72, 8}, {3, 29, 111, 9}}};
    const int row = static_cast<int>(filter);
    return denominator == 3 ? thirds[row][phase] : quarters[row][phase * 4 / denominator];
}

/// 2^20 over the sum of the weights, rounded up: multiplying by it divides every weighted sum exactly.
constexpr uint16_t reciprocal_for(int denominator)
{
    return denominator == 3 ? (1 << 20) / 54 + 1 : (1 << 20) / 128;
}

/// The weighted mean of four samples, truncated and clamped to a byte. Every step fits 16 bits.
constexpr uint8_t weighted_mean(Weights w, uint16_t reciprocal, uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const auto inner = static_cast<uint16_t>(w.b * b + w.c * c);
    const auto outer = static_cast<uint16_t>(w.a * a + w.d * d);
    const auto sum = static_cast<uint16_t>(std::max(inner, outer) - outer);
    const auto sixteenths = static_cast<uint16_t>(uint32_t{sum} * reciprocal >> 16);
    return static_cast<uint8_t>(std::min<uint16_t>(sixteenths >> 4, 255));
}

/// The Catmull-Rom spline at t = `phase` / `denominator`, for denominators 2 to 4; else b at phase 0, or 0.
constexpr uint8_t catmull_rom_phase(int phase, int denominator, uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    if (phase == 0) return b;
    if (phase < 0 || phase >= denominator || denominator > 4) return 0;
    return weighted_mean(weights_at(Filter::bicubic, phase, denominator), reciprocal_for(denominator), a, b,
                         c, d);
}

}  // namespace talmir

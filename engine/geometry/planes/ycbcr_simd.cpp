// The arithmetic runs on separate channels, where it vectorises well; pixels are taken apart before it
// and put together after it, a piece of the row at a time.
#include <algorithm>
#include <cstddef>

#include "engine/core/grey/luma.h"
#include "engine/geometry/planes/ycbcr.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/geometry/planes/ycbcr_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;

constexpr int one = 1 << 16;
constexpr int neutral = 128;

/// Up to `capacity` pixels with their channels apart.
struct Piece {
    // A multiple of the 16, 32 and 64 bytes of common vectors, so that with the array aligned,
    // `channel[1]` and `channel[2]` start aligned too. The aligned loads and stores below rely on
    // it.
    static constexpr int capacity = 512;
    HWY_ALIGN uint8_t channel[3][capacity];

    ChannelRows rows() { return {channel[0], channel[1], channel[2]}; }
    ConstChannelRows read_only() const { return {channel[0], channel[1], channel[2]}; }
};

HWY_INLINE void take_apart(const uint8_t* pixels, int count, Piece& piece)
{
    int x = 0;
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<uint8_t> d;
    // Takes whole vectors only, so that nothing is read past the last pixel: with 16 lanes, 20
    // pixels leave 4 to the loop after this one.
    for (const int lanes = hn::Lanes(d); count - x >= lanes; x += lanes) {
        hn::Vec<decltype(d)> v[3];
        hn::LoadInterleaved3(d, pixels + 3 * x, v[0], v[1], v[2]);
        for (int c = 0; c < 3; ++c) hn::Store(v[c], d, piece.channel[c] + x);
    }
#endif
    // Byte i belongs to channel i % 3 of pixel i / 3: byte 50 goes to channel 2 of pixel 16.
    for (int i = 3 * x; i < 3 * count; ++i) piece.channel[i % 3][i / 3] = pixels[i];
}

HWY_INLINE void put_together(const Piece& piece, int count, uint8_t* pixels)
{
    int x = 0;
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<uint8_t> d;
    for (const int lanes = hn::Lanes(d); count - x >= lanes; x += lanes) {
        hn::StoreInterleaved3(hn::Load(d, piece.channel[0] + x), hn::Load(d, piece.channel[1] + x),
                              hn::Load(d, piece.channel[2] + x), d, pixels + 3 * x);
    }
#endif
    for (int i = 3 * x; i < 3 * count; ++i) pixels[i] = piece.channel[i % 3][i / 3];
}

void forward(const Piece& rgb, int count, uint8_t* HWY_RESTRICT y, uint8_t* HWY_RESTRICT cr,
             uint8_t* HWY_RESTRICT cb)
{
    for (int x = 0; x < count; ++x) {
        const int r = rgb.channel[0][x], g = rgb.channel[1][x], b = rgb.channel[2][x];
        y[x] = luma(Luma::fixed_point, r, g, b);
        // The weights sum to zero, so a grey pixel gives exactly 128. Division truncates toward
        // zero, which keeps results within 1 to 255 without a clamp: pure red reaches 127.5, cut
        // to 127, and cyan -127.5, cut to -127. A right shift would make that -128.
        cr[x] = static_cast<uint8_t>((32768 * r - 27440 * g - 5328 * b) / one + neutral);
        cb[x] = static_cast<uint8_t>((32768 * b - 11056 * r - 21712 * g) / one + neutral);
    }
}

template <Green Formula>
HWY_INLINE void inverse(ConstChannelRows ycbcr, int count, Piece& HWY_RESTRICT rgb)
{
    for (int x = 0; x < count; ++x) {
        const int y = ycbcr[0][x], cr = ycbcr[1][x] - neutral, cb = ycbcr[2][x] - neutral;
        const int r = y + cr * 91881 / one;
        const int b = y + cb * 116130 / one;
        // 19595, 7471 and 38470 sum to `one`, so a grey pixel keeps its Y as green. For y = 100
        // and cr = cb = 10, red is 114 and blue 117; the first formula gives 3445663 / 38470 = 89,
        // the second 100 - 10 = 90.
        const int g = Formula == Green::from_luma ? (one * y - 19595 * r - 7471 * b) / 38470
                                                  : y - (46802 * cr + 22553 * cb) / one;
        // Clamped only now, since green from luma needs red and blue as they came out. Without the
        // clamp the cast would wrap: Y = 255 with Cr = 255 makes red 433, which would turn into
        // 177.
        rgb.channel[0][x] = static_cast<uint8_t>(std::min(std::max(r, 0), 255));
        rgb.channel[1][x] = static_cast<uint8_t>(std::min(std::max(g, 0), 255));
        rgb.channel[2][x] = static_cast<uint8_t>(std::min(std::max(b, 0), 255));
    }
}

/// Calls `convert(first pixel, count)` for each piece of a row.
template <class Convert>
HWY_INLINE void in_pieces(int width, Convert convert)
{
    // A width of 1100 is taken as 512, 512 and 76; zero or less makes no call. With x as wide as a
    // pointer, the callers' 3 * x does not overflow an int.
    for (ptrdiff_t x = 0; x < width; x += Piece::capacity) {
        convert(x, static_cast<int>(std::min<ptrdiff_t>(Piece::capacity, width - x)));
    }
}

void rgb_to_ycbcr_row(const uint8_t* rgb, int width, ChannelRows ycbcr)
{
    // A lambda does not reliably inherit the target attributes set for the namespace, so
    // `HWY_ATTR` repeats them for the vector code inlined here.
    in_pieces(width, [&](ptrdiff_t x, int count) HWY_ATTR {
        Piece piece;
        take_apart(rgb + 3 * x, count, piece);
        forward(piece, count, ycbcr[0] + x, ycbcr[1] + x, ycbcr[2] + x);
    });
}

void ycbcr_to_rgb_row(Green green, ConstChannelRows ycbcr, int width, uint8_t* rgb)
{
    in_pieces(width, [&](ptrdiff_t x, int count) HWY_ATTR {
        const ConstChannelRows part{ycbcr[0] + x, ycbcr[1] + x, ycbcr[2] + x};
        Piece piece;
        if (green == Green::from_luma) {
            inverse<Green::from_luma>(part, count, piece);
        } else {
            inverse<Green::from_chroma>(part, count, piece);
        }
        put_together(piece, count, rgb + 3 * x);
    });
}

void rgb_to_ycbcr_row_inplace(uint8_t* pixels, int width)
{
    in_pieces(width, [&](ptrdiff_t x, int count) HWY_ATTR {
        Piece piece;
        HWY_NAMESPACE::rgb_to_ycbcr_row(pixels + 3 * x, count, piece.rows());
        // Pixels are overwritten only here, after the whole piece has been converted into separate
        // storage.
        put_together(piece, count, pixels + 3 * x);
    });
}

void ycbcr_to_rgb_row_inplace(Green green, uint8_t* pixels, int width)
{
    in_pieces(width, [&](ptrdiff_t x, int count) HWY_ATTR {
        Piece piece;
        take_apart(pixels + 3 * x, count, piece);
        // Qualified because the `Green` argument would also bring in the dispatching
        // `talmir::ycbcr_to_rgb_row` by argument-dependent lookup, and make the call ambiguous.
        HWY_NAMESPACE::ycbcr_to_rgb_row(green, piece.read_only(), count, pixels + 3 * x);
    });
}

}  // namespace
}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

// Each export makes a table of the versions compiled per target, from which the functions below
// pick at run time by what the processor supports.
HWY_EXPORT(rgb_to_ycbcr_row);
HWY_EXPORT(ycbcr_to_rgb_row);
HWY_EXPORT(rgb_to_ycbcr_row_inplace);
HWY_EXPORT(ycbcr_to_rgb_row_inplace);

void rgb_to_ycbcr_row(const uint8_t* rgb, int width, ChannelRows ycbcr)
{
    HWY_DYNAMIC_DISPATCH(rgb_to_ycbcr_row)(rgb, width, ycbcr);
}

void ycbcr_to_rgb_row(Green green, ConstChannelRows ycbcr, int width, uint8_t* rgb)
{
    HWY_DYNAMIC_DISPATCH(ycbcr_to_rgb_row)(green, ycbcr, width, rgb);
}

void rgb_to_ycbcr_row_inplace(uint8_t* pixels, int width)
{
    HWY_DYNAMIC_DISPATCH(rgb_to_ycbcr_row_inplace)(pixels, width);
}

void ycbcr_to_rgb_row_inplace(Green green, uint8_t* pixels, int width)
{
    HWY_DYNAMIC_DISPATCH(ycbcr_to_rgb_row_inplace)(green, pixels, width);
}

}  // namespace talmir
#endif

/*
 * Replaces one exact colour or grey value in the rows of a page. Highway includes this source
 * again for each target, so the row functions are compiled once per instruction set. The part
 * under `HWY_ONCE` is compiled a single time, and picks the version that suits the running
 * processor.
 */
#include "engine/cleanup/borders/border_colour.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/cleanup/borders/replace_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

void replace_colour_row(uint8_t* pixel, int count, ColourBytes from, ColourBytes to)
{
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<uint8_t> d;
    for (const int lanes = hn::Lanes(d); count >= lanes; count -= lanes, pixel += 3 * lanes) {
        hn::Vec<decltype(d)> a, b, c;
        hn::LoadInterleaved3(d, pixel, a, b, c);
        const auto found = hn::And(hn::Eq(a, hn::Set(d, from[0])),
                                   hn::And(hn::Eq(b, hn::Set(d, from[1])), hn::Eq(c, hn::Set(d, from[2]))));
        // Without a match nothing is stored, and `continue` still takes the loop's step to the
        // next pixels.
        if (hn::AllFalse(d, found)) continue;
        hn::StoreInterleaved3(hn::IfThenElse(found, hn::Set(d, to[0]), a),
                              hn::IfThenElse(found, hn::Set(d, to[1]), b),
                              hn::IfThenElse(found, hn::Set(d, to[2]), c), d, pixel);
    }
#endif
    // Takes the pixels that fill no whole vector, 4 of 100 with 32 lanes, and the entire row on
    // the scalar target.
    for (; count > 0; --count, pixel += 3) {
        if (std::equal(from.begin(), from.end(), pixel)) std::copy(to.begin(), to.end(), pixel);
    }
}

void replace_grey_row(uint8_t* row, int count, uint8_t from, uint8_t to)
{
    // XOR with `from ^ to` turns a match into `to`: 0x10 ^ (0x10 ^ 0xFF) = 0xFF. Other pixels are
    // XORed with 0 and keep their value.
    for (int x = 0; x < count; ++x) row[x] ^= row[x] == from ? from ^ to : 0;
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(replace_colour_row);
HWY_EXPORT(replace_grey_row);

void replace_colour(Rgb page, ColourBytes from, ColourBytes to)
{
    for (int y = 0; y < page.height; ++y)
        HWY_DYNAMIC_DISPATCH(replace_colour_row)(page.row(y), page.width, from, to);
}

void replace_grey(Grey page, uint8_t from, uint8_t to)
{
    for (int y = 0; y < page.height; ++y)
        HWY_DYNAMIC_DISPATCH(replace_grey_row)(page.row(y), page.width, from, to);
}

}  // namespace talmir
#endif

// Counting is compiled for each target so that it gets the processor's population count instruction.
#include "engine/core/raster/bits.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/core/raster/bits_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

int count_span(const uint8_t* row, int x0, int x1)
{
    if (x0 >= x1) return 0;
    int i = x0 >> 6;
    int count = __builtin_popcountll(read_word(row, x1, i) & ~first_pixels(x0 & 63));
    for (const int words = words_for(x1); ++i < words;) count += __builtin_popcountll(read_word(row, x1, i));
    return count;
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(count_span);

int count_span(const uint8_t* row, int x0, int x1)
{
    return HWY_DYNAMIC_DISPATCH(count_span)(row, x0, x1);
}

}  // namespace talmir
#endif

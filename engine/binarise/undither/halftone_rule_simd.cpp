#include <algorithm>

#include "engine/binarise/undither/halftone_rule.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/binarise/undither/halftone_rule_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

constexpr float least_edge_share = 0.05f;
constexpr int most_flat_percent = 5;
/// In a fine screen, this many edges in a window lower the share that is asked for.
constexpr int many_edges = 51;

/// The quotient of two small integers; unlike an integer division it has a vector form.
HWY_INLINE float ratio(int a, int b)
{
    return static_cast<float>(a) / static_cast<float>(std::max(b, 1));
}

template <bool Fine>
HWY_INLINE void mark_row(WindowRow windows, int count, uint8_t* __restrict mask, Marked& marked)
{
    int64_t widths = 0;
    int pixels = 0;
    for (int i = 0; i < count; ++i) {
        const int columns = windows.columns[i], across = windows.edges_across[i],
                  down = windows.edges_down[i];
        const int width = static_cast<int>(ratio(windows.page_edge_lengths[i], windows.page_edges[i]) + 0.5f);
        const int least_edges =
            static_cast<int>(least_edge_share * static_cast<float>(columns * windows.rows));
        const uint32_t most_flat = columns * columns * most_flat_percent / 100 * (Fine ? width * width : 1);
        // An integer is above a truncated quotient exactly when its product with the divisor is above.
        const int edge_weight = 1 + (Fine & (across >= many_edges)) * (width * width - 1);
        const bool balanced = (2 * down < 3 * across) & (2 * across <= 3 * down);
        const int passes = (windows.flatness[i] < most_flat) &
                           (std::min(across, down) * edge_weight > least_edges) & balanced;
        mask[i] = static_cast<uint8_t>(passes - 1);
        pixels += passes;
        widths += width & -passes;
    }
    marked.pixels += pixels;
    marked.transition_widths += widths;
}

void mark_halftone_row(WindowRow windows, int count, bool fine, uint8_t* mask, Marked& marked)
{
    (fine ? mark_row<true> : mark_row<false>)(windows, count, mask, marked);
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(mark_halftone_row);

void mark_halftone_row(WindowRow windows, int count, bool fine, uint8_t* mask, Marked& marked)
{
    HWY_DYNAMIC_DISPATCH(mark_halftone_row)(windows, count, fine, mask, marked);
}

}  // namespace talmir
#endif

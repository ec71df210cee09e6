// A row is sampled in short runs, each in three sweeps: the places are worked out in vectors, the 4 x 4
// pixels around each are copied side by side, and those patches are filtered in vectors.
#include <hwy/cache_control.h>

#include "engine/geometry/planes/ycbcr.h"
#include "engine/geometry/scale/filters.h"
#include "engine/geometry/warp/projected_row.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/geometry/warp/projected_row_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;

constexpr int run_length = 128;
constexpr int look_ahead = 4;

/// Four pixels and a spare word, so that one move copies them.
struct PatchRow {
    uint32_t words[4];

    /// Channel `c` of pixel `x`.
    int at(int x, int c) const { return words[(3 * x + c) / 4] >> (3 * x + c) % 4 * 8 & 0xFF; }
};

struct Run {
    int count;
    HWY_ALIGN int x[run_length], y[run_length];
    HWY_ALIGN double fx[run_length], fy[run_length];
    HWY_ALIGN PatchRow patch[4][run_length];
    HWY_ALIGN int channel[3][run_length];
    HWY_ALIGN uint8_t bytes[3][run_length];
};

using Doubles = hn::CappedTag<double, ColumnTerms::spare>;

/// Clamps places to 0 .. `size` - 1 and parts them at the point. A place that is not a number becomes 0.
HWY_INLINE void split_places(hn::Vec<Doubles> places, int size, int* whole, double* fraction)
{
    const Doubles d;
    const hn::Rebind<int32_t, Doubles> di;
    places = hn::Min(hn::IfThenElseZero(places > hn::Zero(d), places), hn::Set(d, size - 1));
    const auto truncated = hn::DemoteTo(di, places);
    hn::Store(truncated, di, whole);
    hn::Store(places - hn::PromoteTo(d, truncated), d, fraction);
}

void locate(ConstRgb page, const ColumnTerms& columns, int first, Homogeneous row, Homogeneous origin,
            Run& run)
{
    const Doubles d;
    const double *cx = &columns.x[first], *cy = &columns.y[first], *cw = &columns.w[first];
    for (int i = 0, count = run.count; i < count; i += hn::Lanes(d)) {
        const auto x = hn::LoadU(d, cx + i) + hn::Set(d, row.x) + hn::Set(d, origin.x);
        const auto y = hn::LoadU(d, cy + i) + hn::Set(d, row.y) + hn::Set(d, origin.y);
        const auto w = hn::LoadU(d, cw + i) + hn::Set(d, row.w) + hn::Set(d, origin.w);
        split_places(x / w, page.width, run.x + i, run.fx + i);
        split_places(y / w, page.height, run.y + i, run.fy + i);
    }
}

void fetch_patches(ConstRgb page, Run& HWY_RESTRICT run)
{
    const Rect inner{1, page.width - 2, 1, page.height - 2};
    for (int i = 0, count = run.count; i < count; ++i) {
        const uint8_t* pixel = page.row(run.y[i]) + 3 * run.x[i];
        if (inner.contains(run.x[i], run.y[i])) [[likely]] {
            // Most pages are roughly upright, so the rows to come will want what lies a little lower.
            if (page.height - run.y[i] > look_ahead) hwy::Prefetch(pixel + look_ahead * page.stride);
            // The last row may end with the page, so it goes without the spare word.
            for (int k = 0; k < 4; ++k) {
                std::memcpy(&run.patch[k][i], pixel + (k - 1) * page.stride - 3,
                            k < 3 ? sizeof(PatchRow) : 12);
            }
        } else {
            // Without fractions, both filters give pixel 1 of row 1.
            run.fx[i] = run.fy[i] = 0;
            for (auto& rows : run.patch) rows[i] = {};
            std::memcpy(reinterpret_cast<uint8_t*>(&run.patch[1][i]) + 3, pixel, 3);
        }
    }
}

HWY_INLINE int luma_along(const PatchRow& row, double t)
{
    return catmull_rom_at(t, row.at(0, 0), row.at(1, 0), row.at(2, 0), row.at(3, 0));
}

HWY_INLINE int chroma_along(const PatchRow& row, int c, double t)
{
    return linear_at(t, row.at(1, c), row.at(2, c));
}

void filter_patches(Run& run)
{
    const int count = run.count;
    for (int i = 0; i < count; ++i) {
        const double fx = run.fx[i], fy = run.fy[i];
        const PatchRow &a = run.patch[0][i], &b = run.patch[1][i], &c = run.patch[2][i], &d = run.patch[3][i];
        run.channel[0][i] =
            catmull_rom_at(fy, luma_along(a, fx), luma_along(b, fx), luma_along(c, fx), luma_along(d, fx));
        run.channel[1][i] = linear_at(fy, chroma_along(b, 1, fx), chroma_along(c, 1, fx));
        run.channel[2][i] = linear_at(fy, chroma_along(b, 2, fx), chroma_along(c, 2, fx));
    }
    for (int c = 0; c < 3; ++c) std::copy_n(run.channel[c], count, run.bytes[c]);
}

void sample_projected_row(ConstRgb ycbcr, const ColumnTerms& columns, Homogeneous row, Homogeneous origin,
                          uint8_t* rgb)
{
    Run run;
    for (int x = 0; x < columns.width; x += run.count) {
        run.count = std::min(run_length, columns.width - x);
        locate(ycbcr, columns, x, row, origin, run);
        fetch_patches(ycbcr, run);
        filter_patches(run);
        ycbcr_to_rgb_row(Green::from_chroma, {run.bytes[0], run.bytes[1], run.bytes[2]}, run.count,
                         rgb + 3 * x);
    }
}

}  // namespace
}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(sample_projected_row);

void sample_projected_row(ConstRgb ycbcr, const ColumnTerms& columns, Homogeneous row, Homogeneous origin,
                          uint8_t* rgb)
{
    HWY_DYNAMIC_DISPATCH(sample_projected_row)(ycbcr, columns, row, origin, rgb);
}

}  // namespace talmir
#endif

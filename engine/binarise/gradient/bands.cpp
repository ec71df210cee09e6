/*
 * Binarises a page by the gradient method, split into bands when each would get enough rows. The
 * black levels are scaled first, from histograms of the page, so that all bands share one pair of
 * levels. Each band then works on its own rows plus a few of its neighbours' and writes to a plane
 * of its own. Last, the rows that each band supplies are copied into the caller's bitmap.
 */
#include "engine/binarise/gradient/bands.h"

#include <mutex>

#include "engine/binarise/gradient/band.h"
#include "engine/binarise/threshold/histogram.h"
#include "engine/core/raster/plane.h"
#include "engine/core/stripes.h"

namespace talmir {
namespace {

constexpr int min_band_rows = 16;
constexpr int band_overlap = 4;
constexpr int middle_grey = 128;
/// A margin is one such part of the page's side.
constexpr int margin_part = 6;
/// The paper's level is the highest that more than one such part of the page's pixels reach.
constexpr int paper_part = 16;

struct PageLevels {
    Histogram centre{}, whole{};

    /// Adds rows y0 .. y1 - 1. The centre is what the margins leave.
    void count_rows(ConstGrey grey, int y0, int y1)
    {
        const int side = grey.width / margin_part;
        // Clamping leaves a part empty where the stripe misses it: of 600 rows, the stripe with y0
        // = 0 and y1 = 300 gets top 100 and bottom 300, hence no lower margin.
        const int top = std::clamp(grey.height / margin_part, y0, y1);
        const int bottom = std::clamp(grey.height - grey.height / margin_part, y0, y1);
        count_levels(grey.part({side, grey.width - side, top, bottom}), centre);
        // Replaces what `whole` held, so each call needs a fresh object, as in `page_levels`.
        whole = centre;
        for (const Rect& margin :
             {Rect{0, grey.width, y0, top}, Rect{0, grey.width, bottom, y1}, Rect{0, side, top, bottom},
              Rect{grey.width - side, grey.width, top, bottom}}) {
            count_levels(grey.part(margin), whole);
        }
    }
};

PageLevels page_levels(ConstGrey grey, int threads)
{
    PageLevels page;
    std::mutex adding;
    run_row_stripes(grey.height, threads, [&](int y0, int y1) {
        PageLevels stripe;
        stripe.count_rows(grey, y0, y1);
        // Only the adding is locked; the sums do not depend on which stripe ends first.
        const std::lock_guard lock(adding);
        for (int level = 0; level <= UINT8_MAX; ++level) {
            page.centre[level] += stripe.centre[level];
            page.whole[level] += stripe.whole[level];
        }
    });
    return page;
}

/// Half-way between the darkest level and that of the paper.
int mid_level(const Histogram& histogram, int64_t page_pixels)
{
    int dark = 0;
    while (dark < UINT8_MAX && histogram[dark] == 0) ++dark;
    int bright = UINT8_MAX;
    // For a page of 1600 pixels this stops at the first level that more than 100 pixels reach. The
    // limit refers to the whole page even when the histogram is that of the centre.
    for (int64_t brighter = 0; bright > dark; --bright) {
        brighter += histogram[bright];
        if (paper_part * brighter > page_pixels) break;
    }
    return (dark + bright + 1) / 2;
}

/// The rows that one of `count` bands supplies, and those that it works on.
struct Band {
    // Of 100 rows in 3 bands, band 1 supplies rows 33 .. 65 and works on 29 .. 69. The last band
    // also takes the remainder of the division.
    Band(int index, int count, int page_height)
        : y0(index * (page_height / count)),
          y1(index == count - 1 ? page_height : y0 + page_height / count),
          first(std::max(y0 - band_overlap, 0)),
          end(y1 + std::min(band_overlap, page_height - y1))
    {}

    int y0, y1;
    int first, end;
};

BitPlane bi_gradl_band_task(const GradlParams& params, ConstGrey page, const Band& band, ptrdiff_t stride)
{
    BitPlane result(band.end - band.first, page.width, stride);
    bi_gradl_band(params, page.rows(band.first, band.end), result);
    return result;
}

}  // namespace

void gradl_scale_black_levels(ConstGrey grey, GradlParams& params, int threads)
{
    // Copies, since `params.black1` is overwritten before the second level is computed from it.
    const int black1 = params.black1, black2 = params.black2;
    if (black1 == 0) {
        params.black2 = 0;
        return;
    }
    const PageLevels levels = page_levels(grey, threads);
    const int64_t pixels = int64_t{grey.height} * grey.width;
    const int centre_mid = mid_level(levels.centre, pixels);
    const int mid = centre_mid <= black1 ? centre_mid : mid_level(levels.whole, pixels);
    params.black1 = static_cast<uint8_t>(std::min(mid * black1 / middle_grey, UINT8_MAX));
    // The inner division truncates first: levels 200 and 51 with a mid of 101 give 5151 / 200 =
    // 25, then 39.
    params.black2 = static_cast<uint8_t>(std::min(black1 * (black2 * mid / black1) / middle_grey, UINT8_MAX));
}

void bi_gradl_threaded(GradlParams params, ConstGrey grey, Bitmap bitmap, int threads)
{
    // 100 rows for 8 threads would leave 12 to each, so a single band takes them all.
    const int count = grey.height / threads < min_band_rows ? 1 : threads;
    gradl_scale_black_levels(grey, params, count);
    if (count == 1) return bi_gradl_band(params, grey, bitmap);

    const GradlParams plain{
        .delta1 = params.delta1, .delta2 = params.delta2, .black1 = params.black1, .black2 = params.black2};
    // The bands stay apart until all have succeeded, so that a failure leaves the bitmap untouched.
    std::vector<BitPlane> results(count);
    run_stripes(count, [&](int index) {
        results[index] = bi_gradl_band_task(plain, grey, Band(index, count, grey.height), bitmap.stride);
    });
    for (int index = 0; index < count; ++index) {
        const Band band(index, count, grey.height);
        const Bitmap kept = bitmap.rows(band.y0, band.y1);
        // Skips the overlap above the band. One copy is enough because the plane was made with the
        // bitmap's stride.
        std::copy_n(results[index].row(band.y0 - band.first), kept.size_bytes(), kept.data);
    }
}

}  // namespace talmir

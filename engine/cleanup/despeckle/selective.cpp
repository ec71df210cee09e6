// Integral images give the changes in a window with four look-ups. The windows that have many make a mask,
// which loses its slivers and then grows to take in the fringe of each speckled region.
#include "engine/cleanup/despeckle/selective.h"

#include "common/image/runs/run_morphology.h"
#include "common/image/stats/integral_image_stats.h"
#include "engine/cleanup/despeckle/despeckle.h"
#include "engine/core/boundary.h"
#include "engine/core/raster/bitmap_ops.h"
#include "engine/core/raster/stt_image.h"

namespace talmir {
namespace {

using common::BasicImage;
using common::IntegralImageStats;
using common::IntegralMode;
using common::IntegralSubMode;

constexpr int sample_step = 8;
constexpr int sliver_radius = 4;
constexpr int sampled_fringe = 16;
constexpr int pixelwise_fringe = 9;
/// The statistics keep the sums at the first and at the last line of each group of this many.
constexpr int grid_group = 8;

BasicImage white_mask(const common::Image& page)
{
    return {page.height(), page.width(), common::ImageType::bitonal, common::default_resolution,
            common::default_resolution};
}

void round_off(BasicImage& mask, int fringe)
{
    shrink_runs(mask, sliver_radius);
    shrink_runs_vertical(mask, sliver_radius);
    widen_runs(mask, fringe);
    widen_runs_vertical(mask, fringe);
}

int reach_of(int window_size)
{
    return (window_size - 1) / 2;
}

/// A window's extent along one axis, clipped to the page.
struct Interval {
    int first, last;

    int64_t length() const { return last - first + 1; }
    /// The sums up to this line are subtracted. At the page's edge it is the window's own first line.
    int before() const { return std::max(first - 1, 0); }
};

Interval around(int centre, int window_size, int page_size)
{
    return {std::max(centre - reach_of(window_size), 0),
            std::min(centre + reach_of(window_size), page_size - 1)};
}

/// An interval on the grid that keeps the first and the last of each eight lines.
struct GridInterval {
    explicit GridInterval(Interval pixels)
        : before(cell_of(pixels.before())),
          last(cell_of(pixels.last)),
          length(static_cast<int>(pixels.length()))
    {}

    static int cell_of(int line) { return line / grid_group * 2 + (line % grid_group != 0); }

    int before, last, length;
};

/// Judges the windows of one row of samples, each of which owns a byte of the mask.
class SampleRows {
public:
    SampleRows(const common::Image& page, int level, ChangeWindow window)
        : stats_(page, IntegralMode::changes, IntegralSubMode::byte_grid),
          density_(static_cast<float>(2.0 * level / 300.0))
    {
        for (int x = 0; x < page.width(); x += sample_step) {
            columns_.emplace_back(around(x, window.width, page.width()));
        }
    }

    /// Returns whether it marked anything. A marked stretch ends at the pixel of its last sample.
    bool mark(GridInterval rows, uint8_t* mask) const
    {
        bool any = false;
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (is_speckled(columns_[i], rows)) {
                mask[i] = 0xFF;
                any = true;
            } else if (i > 0) {
                mask[i - 1] &= 0x80;
            }
        }
        return any;
    }

private:
    bool is_speckled(GridInterval columns, GridInterval rows) const
    {
        const auto changes = [&](IntegralImageStats::Array sums) -> int64_t {
            const uint32_t* top = &sums[size_t{1} * rows.before * stats_.integral_stats_width()];
            const uint32_t* bottom = &sums[size_t{1} * rows.last * stats_.integral_stats_width()];
            return bottom[columns.last] - bottom[columns.before] - top[columns.last] + top[columns.before];
        };
        const auto threshold =
            static_cast<int64_t>(static_cast<float>(columns.length * rows.length) * density_);
        return changes(stats_.integral_stats_array_2()) > threshold &&
               changes(stats_.integral_stats_array_3()) > threshold;
    }

    IntegralImageStats stats_;
    float density_;
    std::vector<GridInterval> columns_;
};

/// Judges every pixel by the changes from line `first_counted` of the page on.
BasicImage mask_of_all_pixels(const common::Image& page, const IntegralImageStats& stats, ChangeWindow window,
                              int first_counted)
{
    BasicImage mask = white_mask(page);
    generate_pixels(mask, [&](int x, int y) {
        const Interval columns = around(x, window.width, page.width());
        const Interval rows = around(y, window.height, page.height());
        const int first[] = {std::max(columns.first, first_counted), std::max(rows.first, first_counted)};
        const int last[] = {columns.last, rows.last};
        return changes_exceed_tenth(columns.length() * rows.length(), stats.sum_rect_a2(first, last),
                                    stats.sum_rect_a3(first, last));
    });
    round_off(mask, pixelwise_fringe);
    return mask;
}

}  // namespace

bool changes_exceed_tenth(int64_t area, int64_t h_changes, int64_t v_changes)
{
    return std::min(h_changes, v_changes) > area / 10;
}

BasicImage selective_despeckle(const common::Image& page, int level, ChangeWindow window)
{
    BasicImage mask = white_mask(page);
    if (page.width() <= reach_of(window.width) || page.height() <= reach_of(window.height)) return mask;

    const SampleRows samples(page, level, window);
    const Bitmap marks = mask.bitmap();
    for (int y = 0; y < marks.height; y += sample_step) {
        if (!samples.mark(GridInterval(around(y, window.height, marks.height)), marks.row(y))) continue;
        for (int below = y + 1; below < std::min(y + sample_step, marks.height); ++below) {
            std::copy_n(marks.row(y), marks.row_bytes(), marks.row(below));
        }
    }
    round_off(mask, sampled_fringe);
    return mask;
}

BasicImage despeckle_selective_buffer(ConstBitmap page, int level, ChangeWindow window)
{
    const BasicImage wrapped(Bitmap{const_cast<uint8_t*>(page.data), page.height, page.width, page.stride});
    return selective_despeckle(wrapped, level, window);
}

BasicImage selective_despeckle_incremental(const common::Image& page, ChangeWindow window)
{
    return mask_of_all_pixels(page, {page, IntegralMode::changes}, window, 1);
}

BasicImage selective_despeckle_pixelwise(const common::Image& page, ChangeWindow window)
{
    return mask_of_all_pixels(page, {page, IntegralMode::edges, IntegralSubMode::by_pixel}, window, 0);
}

void despeckle_selective_mem(Bitmap page, uint16_t resolution, uint32_t max_pixels, int level)
{
    if (page.empty()) return;
    boost::shared_ptr<stt_image> copy;
    require(make_stt_image(copy, page.height, page.width, word_stride(page.width), resolution) != nullptr);
    const Bitmap kept = copy->view();
    copy_rows(page, kept);

    BasicImage mask = despeckle_selective_buffer(kept, level);
    bitmap_and(kept, mask.bitmap());
    require_ok(despeckle_components(nullptr, max_pixels, Colour::black, kept));

    const Bitmap cleared = mask.bitmap();
    bitmap_andnot(cleared, kept);
    for (int y = 0; y < page.height; ++y) {
        combine_span(page.row(y), 0, cleared.row(y), 0, page.width,
                     [](Word ink, Word gone) { return ink & ~gone; });
    }
}

}  // namespace talmir

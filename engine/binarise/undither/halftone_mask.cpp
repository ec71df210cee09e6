// Every pixel is judged by the transitions in a window around it. A page with wide transitions is first
// reduced by their width, so that a screen looks the same at every scan resolution.
#include "engine/binarise/undither/halftone_mask.h"

#include <optional>

#include "common/image/conversions.h"
#include "common/image/filters/resampling.h"
#include "common/image/runs/run_morphology.h"
#include "engine/binarise/undither/halftone_rule.h"
#include "engine/binarise/undither/window_sums.h"

namespace talmir {
namespace {

using common::BasicImage;
using common::GreyMeasure;
using common::Image;
using BandMaker = BandSource (*)(const Image&, GreyMeasure, int);

// No window side falls below this after a reduction, however large the factor.
constexpr int min_window = 17;
constexpr int fine_width = 2;
constexpr int max_factor = 7;
constexpr int enough_transitions = 51;

// The mean is rounded half up, and a page without transitions gives 0 instead of a division by
// zero: 10 transitions whose lengths add up to 25 give 2.5 + 0.5, truncated to 3.
EdgeWidth edge_width_of(int64_t count, int64_t lengths)
{
    return {count,
            count ? static_cast<int>(static_cast<float>(lengths) / static_cast<float>(count) + 0.5f) : 0};
}

/// The statistics of the windows along each row of the working image.
class WindowScanner {
public:
    // Pixels 0, step, 2 * step and so on are judged, so a width of 10 with a step of 4 gives (10 -
    // 1) / 4 + 1 = 3 windows, at 0, 4 and 8.
    WindowScanner(BandMaker bands, const Image& page, const Image& working, const RegionScan& scan)
        : bands_(bands),
          reach_{(scan.window.x - 1) / 2, (scan.window.y - 1) / 2},
          step_(scan.step.x),
          rows_{reach_.y, 1, working.height()},
          columns_((working.width() - 1) / step_ + 1),
          across_(sums(working, 1, GreyMeasure::horizontal_edges)),
          down_(sums(working, 1, GreyMeasure::vertical_edges)),
          flatness_(sums(working, 1, GreyMeasure::flatness)),
          page_lengths_(sums(page, scan.factor, GreyMeasure::horizontal_edge_lengths))
    {
        // When the page is its own working image, `across_` already holds these counts. The test
        // is by address, so an equal copy would be scanned again.
        if (&page != &working) page_edges_ = sums(page, scan.factor, GreyMeasure::horizontal_edges);
        const WindowAxis axis{reach_.x, 1, working.width()};
        // The sides of the image cut the windows: with a reach of 8, the one at pixel 0 has 9
        // columns and one in the middle has 17. The rule scales its limits by these numbers.
        for (int i = 0; i < count(); ++i) columns_[i] = axis.end(i * step_) - axis.first(i * step_);
    }

    int count() const { return static_cast<int>(columns_.size()); }

    // Rows must be asked for in rising order, since sliding sources drop the earlier ones. The
    // pointers lead into the scanner's own buffers and hold until the next call.
    WindowRow row(int y)
    {
        const uint32_t* across = across_.row(y);
        return {rows_.end(y) - rows_.first(y),
                columns_.data(),
                across,
                down_.row(y),
                flatness_.row(y),
                page_edges_ ? page_edges_->row(y) : across,
                page_lengths_.row(y)};
    }

private:
    WindowSums sums(const Image& image, int factor, GreyMeasure measure) const
    {
        // The factor maps working pixels to those of `image`: with a reach of 8 and a factor of 3,
        // a band spans (2 * 8 + 1) * 3 = 51 rows of the page.
        const WindowAxis rows{reach_.y, factor, image.height()};
        return {bands_(image, measure, rows.span()), rows, {reach_.x, factor, image.width()}, count(), step_};
    }

    // Members are initialised in the order of declaration, and `sums()` reads the source, reach,
    // step and column count, so these must stay ahead of the sums.
    BandMaker bands_;
    PerAxis reach_;
    int step_;
    WindowAxis rows_;
    std::vector<int32_t> columns_;
    WindowSums across_, down_, flatness_, page_lengths_;
    std::optional<WindowSums> page_edges_;
};

HalftoneMask mark_regions(BandMaker bands, const Image& page, const Image& working, const RegionScan& scan)
{
    HalftoneMask found{
        BasicImage::uninitialised({working.height(), working.width(), common::ImageType::grey})};
    const Grey mask = found.mask.grey();
    // An image no larger than the reach of the window, on either axis, counts as free of
    // halftones. A window of 65 has a reach of 32, so a width of 32 ends here and one of 33 is
    // judged.
    if (mask.width <= (scan.window.x - 1) / 2 || mask.height <= (scan.window.y - 1) / 2) {
        found.mask.fill_white();
        return found;
    }

    WindowScanner scanner(bands, page, working, scan);
    Marked marked;
    for (int y = 0; y < mask.height; ++y) {
        uint8_t* row = mask.row(y);
        // Row 0 is a multiple of any step and is therefore judged, so there is always a finished
        // row above to copy.
        if (y % scan.step.y != 0) {
            std::copy_n(mask.row(y - 1), mask.width, row);
            continue;
        }
        mark_halftone_row(scanner.row(y), scanner.count(), scan.fine, row, marked);
        // The results lie packed at the start of the row and are spread out in place. Going from
        // right to left, each read is to the left of the pixel written, where nothing has been
        // overwritten: with a step of 4, pixel 9 takes result 2.
        for (int x = mask.width - 1; x > 0 && scan.step.x > 1; --x) row[x] = row[x / scan.step.x];
    }
    // Both totals cover judged pixels alone, not their copies, so the step does not distort the
    // mean. The division truncates.
    if (marked.pixels) found.transition_width = static_cast<int>(marked.transition_widths / marked.pixels);
    return found;
}

HalftoneMask page_mask(BandMaker bands, const Image& page, EdgeWidth edges, RegionScan scan, bool postpass)
{
    // This sets the factor, the fineness and the reduced window in the local `scan`, so it has to
    // come before the marking.
    const BasicImage reduced = reduce_for_edge_width(page, edges, scan);
    HalftoneMask found = mark_regions(bands, page, scan.factor > 1 ? reduced : page, scan);
    // The mask returns to the page's size before the postpass, whose distances are fixed numbers
    // of pixels.
    if (scan.factor > 1)
        found.mask = upsample_by_factor(found.mask, scan.factor, page.height(), page.width());
    if (postpass) region_mask_postpass(found.mask);
    return found;
}

}  // namespace

EdgeWidth estimate_edge_width(ConstGrey page)
{
    std::vector<uint8_t> found(page.width);
    int64_t count = 0, lengths = 0;
    for (int y = 0; y < page.height; ++y) {
        common::steep_edge_lengths(page.row(y), page.width, found.data());
        // The stretches of a row do not overlap, so neither sum can exceed its width.
        int row_count = 0, row_lengths = 0;
        for (const uint8_t length : found) row_count += length != 0, row_lengths += length;
        count += row_count, lengths += row_lengths;
    }
    return edge_width_of(count, lengths);
}

EdgeWidth estimate_edge_width_integral(const common::IntegralImageStats& edges)
{
    const auto counts = edges.array(common::IntegralArray::horizontal);
    const auto lengths = edges.array(common::IntegralArray::edge_lengths);
    // The last entry of an integral array is the total of the whole page. An empty array has no
    // last entry and stands for no transitions.
    return lengths.empty() ? EdgeWidth{} : edge_width_of(counts.back(), lengths.back());
}

int odd_window_size(int size, int factor)
{
    // Setting the lowest bit makes the side odd, so that the window has a middle pixel: 66 / 3 =
    // 22 becomes 23, while 65 / 4 = 16 is first raised to 17.
    return std::max(size / factor, min_window) | 1;
}

BasicImage reduce_for_edge_width(const Image& page, EdgeWidth edges, RegionScan& scan)
{
    // Mean widths of 3 to 7 lead to a reduction, provided there are at least 51 transitions to
    // trust the mean. A width of 2 selects the fine rule at full size; the two cases exclude each
    // other.
    const bool wide = edges.mean_length > fine_width && edges.mean_length <= max_factor;
    scan.factor = wide && edges.count >= enough_transitions ? edges.mean_length : 1;
    scan.fine = edges.mean_length == fine_width;
    if (scan.factor == 1) return {};
    // The window shrinks with the image and so covers about the same area of the page: a side of
    // 65 at factor 3 becomes 21.
    scan.window = {odd_window_size(scan.window.x, scan.factor), odd_window_size(scan.window.y, scan.factor)};
    return downsample_by_factor(page, scan.factor);
}

HalftoneMask adaptive_region_pass(const Image& page, const Image& working, const RegionScan& scan)
{
    return mark_regions(sliding_bands, page, working, scan);
}

HalftoneMask adaptive_region_pass_integral(const Image& page, const Image& working, const RegionScan& scan)
{
    return mark_regions(integral_bands, page, working, scan);
}

void region_mask_postpass(BasicImage& mask)
{
    // Gaps are closed first, so that separate marks merge before the erosion could remove them one
    // by one. The dilation exceeds the erosion, so what survives ends up larger than it was.
    constexpr int middle_grey = 128, closed_gap = 60, erosion = 4, dilation = 9;
    threshold_to_bitonal_in_place(mask, middle_grey);
    close_run_gaps_horizontal(mask, closed_gap);
    close_run_gaps_vertical(mask, closed_gap);
    shrink_runs(mask, erosion);
    shrink_runs_vertical(mask, erosion);
    widen_runs(mask, dilation);
    widen_runs_vertical(mask, dilation);
    // Users of the mask read one byte for each pixel, so the bitonal form is only temporary.
    to_grey_in_place(mask);
}

HalftoneMask binarise_to_grey(const Image& page, RegionScan scan, bool postpass)
{
    return page_mask(sliding_bands, page, estimate_edge_width(page.grey()), scan, postpass);
}

HalftoneMask binarise_to_grey_integral(const Image& page, RegionScan scan, bool postpass)
{
    // The statistics are a temporary that dies with this statement, so their memory is free again
    // before the marking builds its own.
    const EdgeWidth edges = estimate_edge_width_integral({page, common::IntegralMode::edges});
    return page_mask(integral_bands, page, edges, scan, postpass);
}

}  // namespace talmir

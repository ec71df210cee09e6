#include "common/image/runs/image_as_runs.h"

#include <boost/make_shared.hpp>

#include "engine/core/raster/row_runs.h"

namespace common {

void scan_row_runs(Runs& runs, const uint8_t* bits, int bit_offset, int width)
{
    if (width <= 0) return;
    talmir::RunScanner scanner(width);
    for (const talmir::Span span : scanner.scan(bits, bit_offset, bit_offset + width)) {
        runs.push_back({span.x0 - bit_offset, span.x1 - 1 - bit_offset});
    }
}

void scan_image_row(Runs& runs, const Image& image, int y)
{
    scan_row_runs(runs, image.row(y), image.first_pixel_bit_offset(), image.width());
}

void complement_row(const Runs& runs, int width, Runs& out)
{
    int white_from = 0;
    for (const Run run : runs) {
        if (run.first > white_from) out.push_back({white_from, run.first - 1});
        white_from = std::max(white_from, run.last + 1);
    }
    if (white_from < width) out.push_back({white_from, width - 1});
}

void paint_runs_row(const Runs& runs, BasicImage& image, int y)
{
    for (const Run run : runs) {
        paint_span(image.row(y), std::max(run.first, 0), std::min(run.last, image.width() - 1) + 1,
                   talmir::Colour::black);
    }
}

ImageAsRuns::ImageAsRuns(const Image& bitonal) : ImageAsRuns(bitonal.width(), bitonal.height())
{
    throw_unless(bitonal.type() == ImageType::bitonal, "ImageAsRuns: the image must be bitonal");
    for (int y = 0; y < height; ++y) scan_image_row(rows[y], bitonal, y);
}

ImageAsRuns::ImageAsRuns(int width, int height) : width(width), height(height)
{
    throw_unless(width >= 0 && height >= 0, "ImageAsRuns: the size must not be negative");
    rows.resize(height);
}

void ImageAsRuns::add_shifted_runs(std::span<const PlacedRun> entries, Point2d shift)
{
    // The entries may refer to runs of these very rows, which move when a row grows.
    std::vector<std::pair<int, Run>> shifted;
    const int dx = truncated(shift.x);
    for (const PlacedRun& entry : entries) {
        const int y = truncated(entry.row + shift.y);
        throw_unless(y >= 0 && y < height, "add_shifted_runs: the shift leads to a row outside the image");
        shifted.push_back({y, {entry.run.first + dx, entry.run.last + dx}});
    }
    for (const auto& [y, run] : shifted) rows[y].push_back(run);
    for (Runs& runs : rows) std::sort(runs.begin(), runs.end());
}

boost::shared_ptr<ImageAsRuns> ImageAsRuns::complement_runs() const
{
    auto white = boost::make_shared<ImageAsRuns>(width, height);
    for (int y = 0; y < height; ++y) complement_row(rows[y], width, white->rows[y]);
    return white;
}

SharedImage ImageAsRuns::runs_to_basic_image() const
{
    BasicImage image(ImageFormat{height, width, ImageType::bitonal});
    for (int y = 0; y < height; ++y) paint_runs_row(rows[y], image, y);
    return share(std::move(image));
}

}  // namespace common

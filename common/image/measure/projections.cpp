/*
 * Counts black pixels by row and by column, and blackens whole lines that hold a long enough run.
 * Row counts are taken directly from the padded rows, while column counts are gathered from the
 * black runs of each row. The two fill functions share one run test, which reads a line through a
 * callable and so serves both directions. Each line is tested in full before it is overwritten,
 * and no later line depends on it.
 */
#include "common/image/measure/projections.h"

#include "common/image/basic_image.h"
#include "engine/core/raster/row_runs.h"

namespace common {
namespace {

/// `value_at(i)` reads a line of `size` pixels.
template <class ValueAt>
bool holds_run(int size, int n, ValueAt value_at)
{
    int run = 0;
    for (int i = size - 1; i >= 0; --i) {
        const uint32_t value = value_at(i);
        run = value != 0 ? run + 1 : 0;
        if (value == 1 && run >= n && n < size - i) return true;
    }
    return false;
}

}  // namespace

void horizontal_projection(const Image& image, std::vector<int>& counts)
{
    throw_unless(image.type() == ImageType::bitonal, "horizontal_projection: the image must be bitonal");
    const talmir::ConstBitmap rows = with_padding(image.bitmap());
    // Old values need no clearing, since each entry is overwritten below. The column counts are
    // built up by increments and so must start from 0.
    counts.resize(rows.height);
    for (int y = 0; y < rows.height; ++y) counts[y] = talmir::count_span(rows.row(y), 0, rows.width);
}

void vertical_projection(const Image& image, std::vector<int>& counts)
{
    throw_unless(image.type() == ImageType::bitonal, "vertical_projection: the image must be bitonal");
    const int offset = image.first_pixel_bit_offset();
    talmir::RunScanner scanner(image.width());
    counts.assign(image.width(), 0);
    for (int y = 0; y < image.height(); ++y) {
        for (const talmir::Span run : scanner.scan(image.row(y), offset, offset + image.width())) {
            // Runs come in bit positions of the stored row; taking off the offset turns them into
            // column indices.
            for (int x = run.x0; x < run.x1; ++x) ++counts[x - offset];
        }
    }
}

void horizontal_and_vertical_projection(const Image& image, std::vector<int>& rows, std::vector<int>& columns)
{
    // Tested before either projection runs, so that a refusal leaves both vectors as they were.
    throw_unless(
        dynamic_cast<const BasicImage*>(&image),
        "Function horizontal_and_vertical_projection does not work for now on image of type different "
        "from BasicImage.");
    horizontal_projection(image, rows);
    vertical_projection(image, columns);
}

void fill_rows_with_runs(Image& image, int n)
{
    for (int y = 0; y < image.height(); ++y) {
        if (!holds_run(image.width(), n, [&](int x) { return image.get_pixel(x, y); })) continue;
        for (int x = 0; x < image.width(); ++x) image.set_pixel(x, y, 1);
    }
}

void fill_columns_with_runs(Image& image, int n)
{
    for (int x = 0; x < image.width(); ++x) {
        if (!holds_run(image.height(), n, [&](int y) { return image.get_pixel(x, y); })) continue;
        for (int y = 0; y < image.height(); ++y) image.set_pixel(x, y, 1);
    }
}

}  // namespace common

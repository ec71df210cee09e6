/*
 * Finds the extent of the black pixels by uniting small rectangles onto a start value that is
 * inside out. One finder reads bitonal rows as runs and adds one rectangle per row, and the other
 * asks for each pixel and adds one per pixel of value 1. Each public function pairs a finder with
 * the sides of the box that it may write. The rectangles are half open, so the box takes their far
 * edges over unchanged.
 */
#include "common/image/measure/extents.h"

#include "common/image/errors.h"
#include "engine/core/raster/row_runs.h"

namespace common {
namespace {

using talmir::Rect;

/// Uniting this with any pixel of the image gives that pixel.
Rect inside_out(const Image& image)
{
    return {image.width(), 0, image.height(), 0};
}

Rect extent_of_bits(const Image& image)
{
    // Runs are found in bit positions of the stored row, so the offset goes in with the limits and
    // comes off again below.
    const int offset = image.first_pixel_bit_offset();
    talmir::RunScanner scanner(image.width());
    Rect extent = inside_out(image);
    for (int y = 0; y < image.height(); ++y) {
        const talmir::RowRuns runs = scanner.scan(image.row(y), offset, offset + image.width());
        // Only the outer ends of a row matter, which relies on the runs coming from left to right.
        // With an offset of 3 and runs at bits 5 to 7 and 12 to 14, the row gives columns 2 to 11.
        if (!runs.empty())
            extent = united(extent, {runs[0].x0 - offset, runs[runs.size() - 1].x1 - offset, y, y + 1});
    }
    return extent;
}

Rect extent_of_values(const Image& image)
{
    Rect extent = inside_out(image);
    for_each_position(image.bounds(), [&](int x, int y) {
        if (image.get_pixel(x, y) == 1) extent = united(extent, {x, x + 1, y, y + 1});
    });
    return extent;
}

enum Sides { columns = 1, rows = 2, all = columns | rows };

void write(Sides sides, Rect extent, Box2d& box)
{
    if (sides & columns) box.min.x = extent.x0, box.max.x = extent.x1;
    if (sides & rows) box.min.y = extent.y0, box.max.y = extent.y1;
}

bool write_if_found(Sides sides, Rect extent, Box2d& box)
{
    // An extent that no pixel has joined is still inside out and so counts as empty.
    if (!extent.empty()) write(sides, extent, box);
    return !extent.empty();
}

}  // namespace

bool black_bounding_box(const Image& image, Box2d& box)
{
    throw_unless(image.type() == ImageType::bitonal, "black_bounding_box: the image must be bitonal");
    return write_if_found(all, extent_of_bits(image), box);
}

bool black_vertical_extent(const Image& image, Box2d& box)
{
    throw_unless(image.type() == ImageType::bitonal, "black_vertical_extent: the image must be bitonal");
    return write_if_found(rows, extent_of_bits(image), box);
}

bool black_horizontal_extent(const Image& image, Box2d& box)
{
    throw_unless(image.type() == ImageType::bitonal, "black_horizontal_extent: the image must be bitonal");
    // Calls `write` without the test for an empty extent, so the box changes for a white image
    // too. A caller tells that case by min.x not being below max.x.
    write(columns, extent_of_bits(image), box);
    return true;
}

bool black_bounding_box_generic(const Image& image, Box2d& box)
{
    return write_if_found(all, extent_of_values(image), box);
}

bool black_vertical_extent_generic(const Image& image, Box2d& box)
{
    return write_if_found(rows, extent_of_values(image), box);
}

bool black_horizontal_extent_generic(const Image& image, Box2d& box)
{
    return write_if_found(columns, extent_of_values(image), box);
}

}  // namespace common

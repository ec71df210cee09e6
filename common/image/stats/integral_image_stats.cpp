// Every array is built the same way: a row of small counts, one for each grid point, is summed from the left
// and added to the integral row above. On the byte-boundary grid a count covers all the pixels since the
// previous grid column and row.
#include "common/image/stats/integral_image_stats.h"

#include "common/image/filters/resampling.h"
#include "common/image/stats/grey_measure.h"
#include "common/image/stats/integral_rows.h"
#include "engine/core/raster/bits.h"
#include "engine/core/raster/packing.h"

namespace common {
namespace {

using talmir::Axis;
using talmir::ConstBitmap;
using talmir::ConstGrey;
using Integral = talmir::Buffer<uint32_t>;

constexpr uint32_t white_level = 245;

/// `integrate(y, above, out)` writes each row.
template <class Integrate>
Integral integral_of_rows(int height, int width, Integrate integrate)
{
    Integral integral(size_t{1} * height * width);
    if (integral.size() == 0) return integral;
    uint32_t* out = integral.data();
    // Row 0 has nothing above it, so its own zeroed storage is passed as `above`. This relies on
    // the kernels reading an entry of `above` before they write the same entry of `out`.
    std::fill_n(out, width, 0);
    for (int y = 0; y < height; ++y, out += width) integrate(y, y == 0 ? out : out - width, out);
    return integral;
}

/// `count(y, counts)` writes the counts of each row. One that it never writes is 0.
template <class Count>
Integral integral_of_counts(int height, int width, Count count)
{
    // One buffer serves all the rows and is not cleared in between, so `count` must either rewrite
    // an entry in every row or leave it alone until its first write.
    std::vector<uint8_t> counts(width);
    return integral_of_rows(height, width, [&](int y, const uint32_t* above, uint32_t* out) {
        count(y, counts.data());
        integrate_counts(counts.data(), width, above, out);
    });
}

Integral integral_of_measure(ConstGrey page, GreyMeasure measure)
{
    // The integrator remembers the columns for vertical edges, so each measure needs one of its
    // own, fed from row 0 down.
    GreyIntegrator integrator(measure, page.width);
    return integral_of_rows(page.height, page.width, [&](int y, const uint32_t* above, uint32_t* out) {
        integrator.integrate(page.row(y), above, out);
    });
}

Integral integral_of_steps(ConstGrey page, Axis axis)
{
    return integral_of_counts(page.height, page.width, [&](int y, uint8_t* counts) {
        const uint8_t* row = page.row(y);
        if (axis == Axis::horizontal) {
            // Column 0 has no left neighbour and keeps its 0. An empty image never gets here, so
            // the width passed is at least 0.
            mark_steps(row, row + 1, page.width - 1, edge_amplitude, counts + 1);
        } else if (y > 0) {
            // Row 0 has no upper neighbour and leaves its counts at 0.
            mark_steps(row, page.row(y - 1), page.width, edge_amplitude, counts);
        }
    });
}

/// The pixels of a bitmap that differ from their left, or their upper, neighbour.
class ChangeRows {
public:
    ChangeRows(ConstBitmap page, Axis axis) : page_(page), axis_(axis), bits_(talmir::bytes_for(page.width))
    {}

    /// The result has white padding, and lasts until the next call.
    const uint8_t* row(int y)
    {
        const uint8_t* pixels = page_.row(y);
        uint8_t* changes = bits_.data();
        const size_t bytes = bits_.size();
        if (axis_ == Axis::horizontal) {
            // The leftmost pixel is the top bit, and the mask drops it because it has no left
            // neighbour. For example, 01100000 gives 01010000: changes at pixel 1, where black
            // starts, and at pixel 3, where it has ended.
            changes[0] = (pixels[0] ^ pixels[0] >> 1) & 0x7F;
            // The last pixel of the previous byte is shifted in as the left neighbour of this
            // byte's first pixel.
            for (size_t i = 1; i < bytes; ++i) changes[i] = pixels[i] ^ (pixels[i] >> 1 | pixels[i - 1] << 7);
        } else {
            // Row 0 is compared with itself and so has no changes.
            const uint8_t* above = page_.row(std::max(y - 1, 0));
            for (size_t i = 0; i < bytes; ++i) changes[i] = pixels[i] ^ above[i];
        }
        // `-width & 7` is the number of padding bits: 3 for a width of 13, 0 for 16. They must be
        // cleared because `count_into_cells` counts whole bytes.
        talmir::clear_bit_range(changes, page_.width, -page_.width & 7);
        return changes;
    }

private:
    ConstBitmap page_;
    Axis axis_;
    talmir::Buffer<uint8_t> bits_;
};

Integral integral_of_changes(ConstBitmap page, Axis axis)
{
    ChangeRows changes(page, axis);
    return integral_of_counts(page.height, page.width, [&](int y, uint8_t* counts) {
        talmir::expand_bits(changes.row(y), page.width, 1, 0, counts);
    });
}

// Each full group of eight gives two grid points, one for its first pixel and one for the other
// seven. A remainder of one pixel gives one point and a longer one gives two: 17 pixels make 5
// points, 20 make 6.
int byte_grid_size(int pixels)
{
    return pixels / 8 * 2 + std::min(pixels % 8, 2);
}

Integral integral_on_byte_grid(ConstBitmap page, Axis axis)
{
    ChangeRows changes(page, axis);
    // One cell for each byte of a row, holding the counts of two neighbouring grid columns.
    std::vector<uint16_t> cells(page.row_bytes());
    const int width = byte_grid_size(page.width);
    return integral_of_rows(
        byte_grid_size(page.height), width, [&](int j, const uint32_t* above, uint32_t* out) {
            // An even `j` is the first row of a group, an odd one the rows after it, cut off at
            // the image's end. With a height of 20, `j` = 4 covers row 16 and `j` = 5 covers rows
            // 17 to 19.
            const int first = j / 2 * 8 + j % 2;
            const int rows = j % 2 == 0 ? 1 : std::min(7, page.height - first);
            // `count_into_cells` adds to what is there, so each grid row has to start from zero.
            std::fill(cells.begin(), cells.end(), 0);
            for (int y = first; y < first + rows; ++y)
                count_into_cells(changes.row(y), cells.size(), cells.data());
            // Read as bytes, a cell yields its low byte first on a little-endian machine, which is
            // the order of the grid columns. Seven rows give at most 7 and 49 in a cell, so eight
            // neighbouring counts reach at most 4 * 56 = 224, within the limit of
            // `integrate_counts`.
            integrate_counts(reinterpret_cast<const uint8_t*>(cells.data()), width, above, out);
        });
}

}  // namespace

IntegralImageStats::IntegralImageStats(const Image& image, IntegralMode mode, IntegralSubMode sub_mode,
                                       int step)
    : width_(image.width()), height_(image.height())
{
    switch (mode) {
        case IntegralMode::black:
        case IntegralMode::edges:
        case IntegralMode::changes:
        case IntegralMode::flatness: {
            // The comparison relies on the numeric order of the modes; `changes` and `flatness`
            // ignore `by_pixel`.
            const bool by_pixel = sub_mode == IntegralSubMode::by_pixel && mode <= IntegralMode::edges;
            // `page` refers to this copy, which must therefore outlive both build calls.
            const BasicImage copy = by_pixel ? downsample_by_factor_any(image, 1) : BasicImage();
            const Image& page = by_pixel ? copy : image;
            if (page.type() == ImageType::bitonal) build_bitonal(page.bitmap(), mode, sub_mode);
            if (page.type() == ImageType::grey) build_grey(page.grey(), mode, sub_mode);
            break;
        }
        case IntegralMode::sampled_changes:
            // Checked before the type, so a bad `step` throws for any image.
            throw_unless(step >= 1, "IntegralImageStats: step must be at least 1");
            // A grey image replaces the whole object, so the grid takes the size of the reduced
            // image. Other types keep the full size with empty arrays.
            if (image.type() != ImageType::grey) break;
            *this = IntegralImageStats(downsample_by_factor(image, step), IntegralMode::changes);
            break;
        case IntegralMode::size_only:
            break;
        default:
            storage(white) = integral_of_counts(height_, width_, [&](int y, uint8_t* counts) {
                for (int x = 0; x < width_; ++x) counts[x] = image.get_pixel(x, y) >= white_level;
            });
    }
}

void IntegralImageStats::build_bitonal(ConstBitmap page, IntegralMode mode, IntegralSubMode sub_mode)
{
    if (mode == IntegralMode::black) {
        storage(black) = integral_of_counts(height_, width_, [&](int y, uint8_t* counts) {
            talmir::expand_bits(page.row(y), page.width, 1, 0, counts);
        });
    } else if (mode == IntegralMode::changes && sub_mode == IntegralSubMode::byte_grid) {
        // From here on coordinates count grid points, not pixels: pixel columns 8 to 23 are grid
        // columns 2 to 5. The size must be set to match the arrays, because `sum_rect` uses
        // `width_` as the row stride.
        width_ = byte_grid_size(page.width);
        height_ = byte_grid_size(page.height);
        storage(horizontal) = integral_on_byte_grid(page, Axis::horizontal);
        storage(vertical) = integral_on_byte_grid(page, Axis::vertical);
    } else if (mode != IntegralMode::flatness) {
        // Edges and changes come to the same in a bitonal image. Flatness builds nothing.
        storage(horizontal) = integral_of_changes(page, Axis::horizontal);
        storage(vertical) = integral_of_changes(page, Axis::vertical);
    }
}

void IntegralImageStats::build_grey(ConstGrey page, IntegralMode mode, IntegralSubMode sub_mode)
{
    if (mode == IntegralMode::black) {
        storage(black) = integral_of_measure(page, GreyMeasure::dark);
    } else if (mode == IntegralMode::flatness) {
        storage(flatness) = integral_of_measure(page, GreyMeasure::flatness);
    } else if (mode == IntegralMode::edges) {
        storage(horizontal) = integral_of_measure(page, GreyMeasure::horizontal_edges);
        storage(vertical) = integral_of_measure(page, GreyMeasure::vertical_edges);
        if (sub_mode == IntegralSubMode::by_pixel) return;
        storage(edge_lengths) = integral_of_measure(page, GreyMeasure::horizontal_edge_lengths);
    } else if (sub_mode != IntegralSubMode::byte_grid) {
        // With `byte_grid` a grey image gets no arrays, and the grid keeps the image's size.
        storage(horizontal) = integral_of_steps(page, Axis::horizontal);
        storage(vertical) = integral_of_steps(page, Axis::vertical);
    }
}

// Lengths and values count, but not the grid's width and height: two objects in which these three
// arrays are empty are equal whatever their sizes.
bool IntegralImageStats::integral_stats_equal(const IntegralImageStats& other) const
{
    const auto same = [&](IntegralArray which) {
        return std::ranges::equal(array(which), other.array(which));
    };
    return same(horizontal) && same(vertical) && same(black);
}

void IntegralImageStats::integral_stats_to_text(std::string& out, Array values) const
{
    // An array that was not built is empty and fails here, unless the grid is empty too. A grid of
    // one row with 3 and 5 is written as a line break, `[ 3 5 ]` and two more line breaks.
    throw_unless(values.size() == size_t{1} * width_ * height_,
                 "integral_stats_to_text: the array does not cover the grid");
    out.clear();
    for (size_t y = 0; y < static_cast<size_t>(height_); ++y) {
        out += "\n[ ";
        for (const uint32_t value : values.subspan(y * width_, width_)) out += std::to_string(value) + ' ';
        out += "]\n";
    }
    out += '\n';
}

}  // namespace common

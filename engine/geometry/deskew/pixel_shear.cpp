// Both passes go from the last row to the first, so that a row is overwritten only after it has been read.
//
// Columns are sheared in row order too. The pixels that whole-pixel slides bring to a row are gathered band
// by band, and blended with those gathered for the row above.
#include "engine/geometry/deskew/pixel_shear.h"

#include <cmath>

#include "engine/geometry/deskew/blend.h"

namespace talmir {
namespace {

/// For pixels of one and of three bytes, the weights from here to just under a half all count as this one.
constexpr int held_weight = 112;
constexpr int half_weight = 128;

/// A band up to this wide is copied by one move of this size, which the next band overwrites.
constexpr int short_copy = 16;

}  // namespace

int64_t Shear::growth() const
{
    return std::abs(static_cast<int64_t>(std::floor((lines - 0.5) * factor)));
}

PixelShearer::PixelShearer(std::span<const uint8_t> background, int longest_row_bytes)
    : pixel_size_(static_cast<int>(background.size())),
      background_(longest_row_bytes),
      weights_(longest_row_bytes),
      own_(longest_row_bytes),
      behind_(longest_row_bytes)
{
    for (int i = 0; i < longest_row_bytes; ++i) background_[i] = background[i % pixel_size_];
    bands_.reserve(longest_row_bytes / pixel_size_);
}

PixelShearer::Slide PixelShearer::slide_of(Shear shear, int line) const
{
    const double distance = (line + 0.5) * shear.factor;
    const double whole = std::floor(distance);
    int weight = static_cast<int>((distance - whole) * weight_unit(pixel_size_));
    if (pixel_size_ % 2 == 1 && weight < half_weight) weight = std::min(weight, held_weight);
    return {static_cast<int>(whole + (shear.factor < 0 ? shear.growth() : 0)), static_cast<uint8_t>(weight)};
}

void PixelShearer::fill_background(uint8_t* pixels, int bytes) const
{
    std::copy_n(background_.data(), bytes, pixels);
}

void PixelShearer::fill_background(Grey area) const
{
    if (area.empty()) return;
    for (int y = 0; y < area.height; ++y) fill_background(area.row(y), area.width);
}

void PixelShearer::soften_start(const uint8_t* first, int bytes, uint8_t* before) const
{
    if (pixel_size_ == packed_pixel_size) return;
    for (int i = 0; i < bytes; ++i) before[i] = (background_[i] + first[i]) / 2;
}

void PixelShearer::soften_end(const uint8_t* source_last, const uint8_t* blended_last, int bytes,
                              uint8_t* after) const
{
    soften_start(pixel_size_ == 1 ? source_last : blended_last, bytes, after);
}

void PixelShearer::shear_rows(Shear shear, ConstGrey src, Grey dst)
{
    if (src.empty()) return fill_background(dst);
    const int size = pixel_size_;
    const int length = src.width;
    uint8_t* const line = own_.data();
    for (int y = src.height - 1; y >= 0; --y) {
        const Slide slide = slide_of(shear, y);
        const int before = slide.pixels * size;
        const int after = dst.width - before - length;
        uint8_t* const out = dst.row(y) + before;
        std::copy_n(src.row(y), length, line);
        std::fill_n(weights_.data(), length, slide.weight);

        fill_background(out - before, before);
        std::copy_n(line, size, out);
        blend_pixels(size, line + size, line, weights_.data(), length - size, out + size);
        fill_background(out + length, after);
        if (before > 0) soften_start(line, size, out - size);
        if (after > 0) soften_end(line + length - size, out + length - size, size, out + length);
    }
}

void PixelShearer::plan_columns(Shear shear)
{
    bands_.clear();
    for (int x = 0; x < shear.lines; ++x) {
        const Slide slide = slide_of(shear, x);
        std::fill_n(&weights_[x * pixel_size_], pixel_size_, slide.weight);
        if (x == 0 || bands_.back().down != slide.pixels) {
            bands_.push_back({x * pixel_size_, 0, slide.pixels});
        }
        bands_.back().bytes += pixel_size_;
    }
}

/// Beyond its ends, a column repeats its first or last pixel.
void PixelShearer::gather_row(ConstGrey content, int y, uint8_t* row) const
{
    for (const Band band : bands_) {
        const uint8_t* from = content.row(std::clamp(y - band.down, 0, content.height - 1)) + band.first_byte;
        if (band.bytes <= short_copy && content.width - band.first_byte >= short_copy) {
            std::memcpy(row + band.first_byte, from, short_copy);
        } else {
            std::memcpy(row + band.first_byte, from, band.bytes);
        }
    }
}

/// Corrects the blended row `y` where it meets or passes the end of a column.
void PixelShearer::finish_column_ends(Grey page, int content_height, int y) const
{
    for (const Band band : bands_) {
        const int source_y = y - band.down;
        const uint8_t* source = own_.data() + band.first_byte;
        uint8_t* out = page.row(y) + band.first_byte;
        if (source_y < 0 || source_y >= content_height) fill_background(out, band.bytes);
        if (source_y == -1) soften_start(source, band.bytes, out);
        if (source_y == 0) std::copy_n(source, band.bytes, out);
        if (source_y == content_height - 1 && y + 1 < page.height) {
            soften_end(source, out, band.bytes, out + page.stride);
        }
    }
}

void PixelShearer::shear_columns(Shear shear, Grey page)
{
    const int growth = static_cast<int>(shear.growth());
    const ConstGrey content = page.rows(0, page.height - growth);
    if (content.empty()) return fill_background(page);

    plan_columns(shear);
    gather_row(content, page.height - 1, behind_.data());
    for (int y = page.height - 1; y >= 0; --y) {
        std::swap(own_, behind_);
        gather_row(content, y - 1, behind_.data());
        blend_pixels(pixel_size_, own_.data(), behind_.data(), weights_.data(), page.width, page.row(y));
        if (y <= growth || y >= content.height - 1) finish_column_ends(page, content.height, y);
    }
}

}  // namespace talmir

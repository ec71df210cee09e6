// Shearing a page of whole-byte pixels in place, to a fraction of a pixel.
#pragma once

#include <span>

#include "engine/core/memory/buffer.h"
#include "engine/core/raster/views.h"

namespace talmir {

inline constexpr int largest_pixel_size = 4;

/// Slides line i of `lines` forwards by (i + 0.5) x `factor` pixels, counted from the line that moves least.
struct Shear {
    double factor;
    int lines;

    /// By how many pixels the lines get longer.
    int64_t growth() const;
};

/// Holds the few work rows that the passes need, so that they cannot fail. The views are of bytes: their
/// widths count the pixel size for each pixel.
///
/// A line keeps its first pixel, and each further one is blended with the pixel before it. Background fills
/// the rest; except with packed pixels, the one next to each end of the line is mixed with that end.
class PixelShearer {
public:
    /// `background` is one pixel.
    PixelShearer(std::span<const uint8_t> background, int longest_row_bytes);

    /// `dst` is wider than `src` by the growth. It may start at the same byte, with rows at least as far
    /// apart.
    void shear_rows(Shear shear, ConstGrey src, Grey dst);

    /// The content of `page` is in its first rows; it is higher than that by the growth.
    void shear_columns(Shear shear, Grey page);

private:
    struct Slide {
        int pixels;
        uint8_t weight;
    };

    /// Neighbouring columns that slide by the same number of whole pixels.
    struct Band {
        int first_byte, bytes, down;
    };

    Slide slide_of(Shear shear, int line) const;
    void fill_background(uint8_t* pixels, int bytes) const;
    void fill_background(Grey area) const;
    void soften_start(const uint8_t* first, int bytes, uint8_t* before) const;
    void soften_end(const uint8_t* source_last, const uint8_t* blended_last, int bytes, uint8_t* after) const;

    void plan_columns(Shear shear);
    void gather_row(ConstGrey content, int y, uint8_t* row) const;
    void finish_column_ends(Grey page, int content_height, int y) const;

    int pixel_size_;
    Buffer<uint8_t> background_, weights_, own_, behind_;
    std::vector<Band> bands_;
};

}  // namespace talmir

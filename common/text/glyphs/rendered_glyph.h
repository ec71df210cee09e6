// One glyph, loaded, transformed and rasterised by FreeType.
#pragma once

#include "common/image/basic_image.h"
#include "common/text/fonts/freetype.h"

namespace common {

/// Throws a `std::string` when the glyph does not load.
FT_Glyph_Metrics load_glyph(FT_Face face, uint32_t glyph);

/// A clockwise turn by `angle` radians, with a shear of 0.2 added when `slant` is set.
FT_Matrix glyph_transform(double angle, bool slant);

class RenderedGlyph {
public:
    /// Throws as `load_glyph` does. A glyph that loads but does not rasterise is reported on the standard
    /// output, and then has an empty bitmap like one without an outline.
    RenderedGlyph(FT_Face face, uint32_t glyph, FT_Matrix transform);

    /// Of the glyph before it was transformed.
    const FT_Glyph_Metrics& metrics() const { return metrics_; }
    int advance() const { return whole_pixels(metrics_.horiAdvance); }

    int width() const { return static_cast<int>(bitmap_.width); }
    int rows() const { return static_cast<int>(bitmap_.rows); }
    bool empty() const { return width() == 0 || rows() == 0; }

    /// From the pen on the baseline to the bitmap's top left, with y running down. The bitmap's bottom stays
    /// where the metrics put it.
    int left() const { return whole_pixels(metrics_.horiBearingX); }
    int top() const
    {
        return whole_pixels(metrics_.height - FT_Pos{rows()} * subpixels - metrics_.horiBearingY);
    }

    /// Shows the bitmap, which stays this object's.
    BasicImage view(int dpi = default_resolution) const;

private:
    FT_Glyph_Metrics metrics_;
    OwnedGlyph glyph_;
    FT_Bitmap bitmap_{};
};

}  // namespace common

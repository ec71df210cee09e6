#include "common/text/glyphs/rendered_glyph.h"

#include <cmath>
#include <iostream>
#include <string>

#include "common/text/decimal.h"

namespace common {
namespace {

/// Some versions of FreeType give such a glyph a bitmap of one white pixel.
bool lacks_contours(FT_GlyphSlot slot)
{
    return slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_contours == 0;
}

}  // namespace

FT_Glyph_Metrics load_glyph(FT_Face face, uint32_t glyph)
{
    if (const FT_Error error = FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT)) {
        throw "error in FT_Load_Glyph, code=" + decimal(error);
    }
    return face->glyph->metrics;
}

FT_Matrix glyph_transform(double angle, bool slant)
{
    constexpr double one = 0x10000, shear = 0.2;
    const auto cosine = static_cast<FT_Fixed>(std::cos(angle) * one);
    const auto sine = static_cast<FT_Fixed>(std::sin(angle) * one);
    return {.xx = cosine,
            .xy = slant ? static_cast<FT_Fixed>(sine + shear * one) : sine,
            .yx = -sine,
            .yy = cosine};
}

RenderedGlyph::RenderedGlyph(FT_Face face, uint32_t glyph, FT_Matrix transform)
    : metrics_(load_glyph(face, glyph))
{
    if (lacks_contours(face->glyph)) return;

    FT_Glyph copy = nullptr;
    FT_Error error = FT_Get_Glyph(face->glyph, &copy);
    if (!error) {
        FT_Glyph_Transform(copy, &transform, nullptr);
        // On success the bitmap replaces the outline; otherwise `copy` is still the outline.
        error = FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_MONO, nullptr, true);
        glyph_.reset(copy);
    }
    if (error) {
        std::cout << "error in freetype: " << error << std::endl;
    } else {
        bitmap_ = reinterpret_cast<FT_BitmapGlyph>(copy)->bitmap;
    }
}

BasicImage RenderedGlyph::view(int dpi) const
{
    return BasicImage(bitmap_.buffer, width(), rows(), bitmap_.pitch, ImageType::bitonal, dpi, dpi);
}

}  // namespace common

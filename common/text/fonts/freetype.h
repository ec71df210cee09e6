// FreeType, with owners for its objects.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <memory>

namespace common {

struct FreeTypeRelease {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};

/// A library must outlive its faces and glyphs.
using OwnedLibrary = std::unique_ptr<FT_LibraryRec_, FreeTypeRelease>;
using OwnedFace = std::unique_ptr<FT_FaceRec, FreeTypeRelease>;
using OwnedGlyph = std::unique_ptr<FT_GlyphRec, FreeTypeRelease>;

/// FreeType measures in 64ths of a pixel or of a point.
inline constexpr int subpixels = 64;

/// Truncates toward zero.
constexpr int whole_pixels(FT_Pos length)
{
    return static_cast<int>(length / subpixels);
}

constexpr double exact_pixels(FT_Pos length)
{
    return static_cast<double>(length) / subpixels;
}

}  // namespace common

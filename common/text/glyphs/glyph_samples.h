// Single glyphs as bitonal images, clean or degraded into synthetic samples. An image is null when there is
// no glyph or no ink.
#pragma once

#include "common/image/point.h"
#include "common/text/glyphs/glyph_lookup.h"
#include "common/text/glyphs/print_effects.h"

namespace common {

struct GlyphStyle {
    double angle = 0;  ///< Clockwise, in radians.
    bool slant = false;
    /// Applied in the order bold, noise, blur, ink. The ink factor is a limit: the context's random generator
    /// picks one between it and 1.
    PrintEffects effects{};
};

SharedImage render_glyph(SampleFromFontsExtractor& fonts, uint32_t glyph, const FontKey& font,
                         const GlyphStyle& style = {});

SharedImage render_char(SampleFromFontsExtractor& fonts, char16_t c, const FontKey& font,
                        const GlyphStyle& style, bool horizontal);

/// In pixels. All is 0 for a character without a glyph.
struct GlyphMetrics {
    uint32_t glyph = 0;
    Box2d box;  ///< From the pen. Its y runs up in horizontal text, and down in vertical text.
    double horizontal_advance = 0, vertical_advance = 0;
};

GlyphMetrics get_glyph_metrics(SampleFromFontsExtractor& fonts, char16_t c, const FontKey& font,
                               GlyphQuery query);

struct MeasuredGlyph {
    SharedImage image;
    GlyphMetrics metrics;
};

MeasuredGlyph render_char_with_metrics(SampleFromFontsExtractor& fonts, char16_t c, const FontKey& font,
                                       GlyphQuery query, bool bold);

/// The glyph with its baseline and the vertical through its pen position.
SharedImage render_char_on_axes(SampleFromFontsExtractor& fonts, char16_t c, const FontKey& font,
                                bool skip_compare);

}  // namespace common

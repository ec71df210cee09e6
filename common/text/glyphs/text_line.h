// Draws a run of glyphs as one bitonal line at 300 dpi, and tells where each glyph landed.
#pragma once

#include "common/text/glyphs/print_effects.h"
#include "common/text/glyphs/run_geometry.h"

namespace common {

struct LineStyle {
    int32_t layout = 0;  ///< 1 and 3 turn each glyph on its side.
    bool slant = false;
    bool underline = false;
    int spacing = 0;            ///< Pixels added to each advance.
    uint32_t space_repeat = 1;  ///< This many space glyphs share one box.
    PrintEffects effects{};     ///< Applied in the order bold, noise, ink, blur.
    int ink_method = 1;         ///< For `adjust_ink_ratio`.
};

/// The positions are those before bold and blur add their margins. A glyph's box is that of its ink; a space
/// has a flat one below the line.
struct TextLine : LinePositions {
    SharedImage image;  ///< Null when the run covers no area, or when a blur leaves no ink.
};

/// Applies the font's kerning. The run's offsets go to its glyphs in turn, leaving out the spaces. A glyph
/// that does not load throws a `std::string`.
TextLine render_glyph_run(SampleFromFontsExtractor& fonts, const GlyphRun& run, const FontKey& font,
                          const LineStyle& style = {});

/// Turns each glyph a quarter anticlockwise and gives it a cell as long as the font's lines are high. There
/// is no slant, and there are no boxes.
TextLine render_glyph_run_rotated(SampleFromFontsExtractor& fonts, const GlyphRun& run, const FontKey& font,
                                  const LineStyle& style);

}  // namespace common

// From characters to the glyphs of a font. Glyph 0 stands for none.
#pragma once

#include "common/text/fonts/font_context.h"
#include "common/text/fonts/layout_engine.h"

namespace common {

struct GlyphQuery {
    bool vertical = false;
    /// Accepts a vertical substitute even when it looks like the horizontal glyph.
    bool skip_compare = false;
};

struct FoundGlyph {
    uint32_t index = 0;
    bool is_vertical_variant = false;
};

/// Finds none for a character that the font does not tell from a CJK variant, nor in vertical text for one
/// that has neither a vertical form nor a substitute. An Arabic presentation form of one letter becomes that
/// letter, under the feature of its form. Throws a `std::u16string` when the driver maps the character to
/// another glyph than FreeType does. Calls of all threads take turns.
FoundGlyph get_glyph_index(SampleFromFontsExtractor& fonts, char16_t c, const FontKey& font,
                           GlyphQuery query);

/// As `get_glyph_index`, but a vertical form is always sought vertically and Arabic always horizontally. An
/// Arabic character that the font lacks gives way to the first part of its decomposition that the font has.
uint32_t glyph_for_char(SampleFromFontsExtractor& fonts, char16_t c, const std::u16string& font_name,
                        GlyphQuery query);

/// The glyphs of a text, with its contextual forms and ligatures. The driver sees them in reverse order.
GlyphRun text_to_glyph_run(SampleFromFontsExtractor& fonts, const std::u16string& text, const FontKey& font,
                           const Shaping& shaping);

uint32_t* apply_feature_at_size_10(SampleFromFontsExtractor& fonts, uint32_t* begin, uint32_t* end,
                                   const char* tag, const std::u16string& font_name);

/// Whether both have the same pixels at `lookup_size`, or neither has ink.
bool glyphs_look_alike(SampleFromFontsExtractor& fonts, const std::u16string& font_name, uint32_t a,
                       uint32_t b);

}  // namespace common

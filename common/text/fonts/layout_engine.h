// The interface through which a whole text is handed to an engine for complex scripts.
#pragma once

#include <vector>

#include "common/text/fonts/font_key.h"

namespace common {

class SampleFromFontsExtractor;

struct GlyphOffset {
    int32_t dx = 0, dy = 0;
};

struct GlyphRun {
    std::vector<uint32_t> glyphs;      ///< In the order of the text.
    std::vector<GlyphOffset> offsets;  ///< In pixels. Only a layout engine gives any.
};

/// The layout code that hands a text to `default_layout_engine`.
inline constexpr int32_t engine_layout_code = 173;

struct Shaping {
    bool ligatures = false;
    int32_t layout_code = 1;
    uint32_t space_repeat = 1;  ///< How many glyphs a space becomes.
};

class GlyphLayoutEngine {
public:
    virtual ~GlyphLayoutEngine() = default;

    /// The base engine refuses, by throwing a `const char*`.
    virtual GlyphRun layout(SampleFromFontsExtractor& fonts, const std::u16string& text, const FontKey& font,
                            const Shaping& shaping);
};

/// The process's engine, which is a base one.
GlyphLayoutEngine& default_layout_engine();

GlyphRun layout_with_default_engine(SampleFromFontsExtractor& fonts, const std::u16string& text,
                                    const FontKey& font, const Shaping& shaping);

}  // namespace common

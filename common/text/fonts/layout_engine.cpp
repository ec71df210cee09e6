#include "common/text/fonts/layout_engine.h"

namespace common {

GlyphRun GlyphLayoutEngine::layout(SampleFromFontsExtractor&, const std::u16string&, const FontKey&,
                                   const Shaping&)
{
    throw "Default GlyphLayoutEngine is not implementing the glyph layout. An actual engine must be "
          "instantiated.";
}

GlyphLayoutEngine& default_layout_engine()
{
    static GlyphLayoutEngine engine;
    return engine;
}

GlyphRun layout_with_default_engine(SampleFromFontsExtractor& fonts, const std::u16string& text,
                                    const FontKey& font, const Shaping& shaping)
{
    return default_layout_engine().layout(fonts, text, font, shaping);
}

}  // namespace common

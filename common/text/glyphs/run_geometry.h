// Measures a run of glyphs without drawing it. Lengths are whole pixels, and kerning is left out. A glyph
// that does not load throws a `std::string`.
#pragma once

#include "common/image/point.h"
#include "common/text/fonts/font_context.h"
#include "common/text/fonts/layout_engine.h"

namespace common {

/// With y running up from the baseline and the pen starting at 0. `spacing` is added to each advance. The
/// bounds of an empty run are all 0.
Box2d glyph_run_bounds(SampleFromFontsExtractor& fonts, const GlyphRun& run, const FontKey& font,
                       int spacing);

/// The room for the glyphs turned on their sides: a line's height along x for each, and the font's widest
/// advance along y.
Box2d vertical_run_extent(SampleFromFontsExtractor& fonts, const GlyphRun& run, const FontKey& font);

/// Where the glyphs of a line lie in its image, with y running down.
struct LinePositions {
    std::vector<Box2d> boxes;
    Point2d origin, end;  ///< Of the pen.
};

struct GlyphBoxes : LinePositions {
    uint32_t height = 0, width = 0;
};

/// The box of each glyph's bitmap in an image that just holds them all. A glyph without one gets a square of
/// its advance on the baseline. `margin` is the sigma of a blur: the room for it moves the boxes and enlarges
/// the image, but leaves the origin and the end.
GlyphBoxes layout_glyph_boxes(SampleFromFontsExtractor& fonts, const GlyphRun& run, const FontKey& font,
                              double margin, bool slant, int spacing);

}  // namespace common

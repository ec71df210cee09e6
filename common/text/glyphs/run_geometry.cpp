#include "common/text/glyphs/run_geometry.h"

#include "common/text/glyphs/print_effects.h"
#include "common/text/glyphs/rendered_glyph.h"

namespace common {
namespace {

/// The last glyph takes an offset only when the run has exactly one for each glyph.
std::optional<GlyphOffset> offset_of(const GlyphRun& run, size_t i)
{
    const bool last = i + 1 == run.glyphs.size();
    if (last ? run.offsets.size() != run.glyphs.size() : i >= run.offsets.size()) return std::nullopt;
    return run.offsets[i];
}

/// The hull of the pen's start and of the glyphs' metric boxes, with y running down from the baseline.
talmir::Rect ink_hull(FT_Face face, const GlyphRun& run, int spacing)
{
    talmir::Rect hull;
    int pen = 0;
    for (const uint32_t glyph : run.glyphs) {
        const FT_Glyph_Metrics metrics = load_glyph(face, glyph);
        const int x = pen + whole_pixels(metrics.horiBearingX), y = -whole_pixels(metrics.horiBearingY);
        hull = united(hull, {x, x + whole_pixels(metrics.width), y, y + whole_pixels(metrics.height)});
        pen += whole_pixels(metrics.horiAdvance) + spacing;
    }
    return hull;
}

talmir::Rect bitmap_place(const RenderedGlyph& glyph, int pen, int baseline)
{
    const int x = pen + glyph.left(), y = baseline + glyph.top();
    return {x, x + (glyph.width() != 0 ? glyph.width() : glyph.advance()),
            glyph.rows() != 0 ? y : y - glyph.advance(), y + glyph.rows()};
}

Point2d point_at(int x, int y)
{
    return {static_cast<double>(x), static_cast<double>(y)};
}

}  // namespace

Box2d glyph_run_bounds(SampleFromFontsExtractor& fonts, const GlyphRun& run, const FontKey& font, int spacing)
{
    if (run.glyphs.empty()) return {};
    const FT_Face face = fonts.get_face_handle(font);

    const FT_Glyph_Metrics first = load_glyph(face, run.glyphs.front());
    const GlyphOffset first_shift = offset_of(run, 0).value_or(GlyphOffset{});
    int pen = whole_pixels(first.horiAdvance) + spacing;
    int left = whole_pixels(first.horiBearingX) + first_shift.dx, right = pen + first_shift.dx;
    int top = whole_pixels(first.horiBearingY) + first_shift.dy;
    int bottom = whole_pixels(first.horiBearingY - first.height) + first_shift.dy;
    if (run.glyphs.size() == 1) right = std::max(right, whole_pixels(first.horiBearingX + first.width));

    // The marks that follow the first glyph, and do not advance, may hang out before it.
    bool leading_mark = true;
    for (size_t i = 1; i < run.glyphs.size(); ++i) {
        const FT_Glyph_Metrics metrics = load_glyph(face, run.glyphs[i]);
        const std::optional<GlyphOffset> offset = offset_of(run, i);
        const auto [dx, dy] = offset.value_or(GlyphOffset{});
        leading_mark = leading_mark && metrics.horiAdvance == 0;
        if (leading_mark && offset) left = std::min(left, pen + dx + whole_pixels(metrics.horiBearingX));
        if (i + 1 == run.glyphs.size()) right = std::max(right, pen + dx + whole_pixels(metrics.horiAdvance));
        top = std::max(top, whole_pixels(metrics.horiBearingY) + dy);
        bottom = std::min(bottom, whole_pixels(metrics.horiBearingY - metrics.height) + dy);
        if (metrics.horiAdvance > 0) pen += whole_pixels(metrics.horiAdvance) + spacing;
    }
    return {point_at(right, top), point_at(left, bottom)};
}

Box2d vertical_run_extent(SampleFromFontsExtractor& fonts, const GlyphRun& run, const FontKey& font)
{
    const FT_Face face = fonts.get_face_handle(font);
    if (!run.glyphs.empty()) load_glyph(face, run.glyphs.front());
    const FT_Size_Metrics& size = face->size->metrics;
    const int count = static_cast<int>(run.glyphs.size());
    return {point_at(count * whole_pixels(size.height), whole_pixels(size.max_advance)), {}};
}

GlyphBoxes layout_glyph_boxes(SampleFromFontsExtractor& fonts, const GlyphRun& run, const FontKey& font,
                              double margin, bool slant, int spacing)
{
    if (run.glyphs.empty()) return {};
    const FT_Face face = fonts.get_face_handle(font);
    const talmir::Rect hull = ink_hull(face, run, spacing);
    const int border = blur_margin(margin), baseline = -hull.y0;
    int pen = -hull.x0;

    GlyphBoxes layout;
    layout.height = hull.height() + 2 * border;
    layout.width = hull.width() + 2 * border;
    layout.origin = point_at(pen, baseline);
    for (const uint32_t index : run.glyphs) {
        const RenderedGlyph glyph(face, index, glyph_transform(0, slant));
        const talmir::Rect place = bitmap_place(glyph, pen + border, baseline + border);
        layout.boxes.push_back({point_at(place.x1, place.y1), point_at(place.x0, place.y0)});
        pen += glyph.advance() + spacing;
    }
    layout.end = point_at(pen, baseline);
    return layout;
}

}  // namespace common

#include "common/text/glyphs/text_line.h"

#include <cmath>

#include "common/image/measure/extents.h"
#include "common/image/ops/draw.h"
#include "common/image/ops/paste.h"
#include "common/text/glyphs/degradations.h"
#include "common/text/glyphs/glyph_lookup.h"
#include "common/text/glyphs/rendered_glyph.h"

namespace common {
namespace {

/// In pixels, with y running up from the baseline.
struct Underline {
    explicit Underline(FT_Face face)
        : position(whole_pixels(FT_MulFix(face->underline_position, face->size->metrics.y_scale))),
          thickness(whole_pixels(FT_MulFix(face->underline_thickness, face->size->metrics.y_scale)))
    {}

    double bottom() const { return position - thickness; }

    int position, thickness;
};

SharedImage white_canvas(double height, double width)
{
    return share(BasicImage(ImageFormat{truncated(height), truncated(width), ImageType::bitonal}));
}

/// What the two layouts do once the glyphs are drawn.
TextLine finished(SampleFromFontsExtractor& fonts, TextLine line, const Underline& underline,
                  const LineStyle& style)
{
    if (style.underline) {
        const double y = line.origin.y - underline.position;
        draw_thick_line(*line.image, {line.origin.x, y}, {line.end.x, y}, 1, underline.thickness);
    }
    const PrintEffects& effects = style.effects;
    apply_bold_and_noise(*line.image, effects);
    if (effects.ink_factor != 1) {
        line.image = adjust_ink_ratio(*line.image, effects.ink_factor, style.ink_method);
    }
    line.image = apply_blur(fonts, line.image, effects.blur_sigma);
    return line;
}

/// Slanted glyphs lean out to the right; half an M is room enough.
double room_for_slant(SampleFromFontsExtractor& fonts, const FontKey& font)
{
    const Box2d m = glyph_run_bounds(fonts, text_to_glyph_run(fonts, u"M", font, {}), font, 0);
    return (m.max.x - m.min.x) / 2;
}

int kerning(FT_Face face, uint32_t left, uint32_t right)
{
    FT_Vector distance{};
    FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &distance);
    return whole_pixels(distance.x);
}

/// Returns the box of the glyph's ink, or the centre of its bitmap when it has none.
Box2d stamp(Image& canvas, const RenderedGlyph& glyph, Point2d pen)
{
    const Point2d at{pen.x + glyph.left(), pen.y + glyph.top()};
    const BasicImage bitmap = glyph.view();
    or_paste_image(canvas, bitmap, at);

    Box2d ink;
    if (!black_bounding_box(bitmap, ink)) {
        ink.max = ink.min = {std::trunc(glyph.width() / 2.0), std::trunc(glyph.rows() / 2.0)};
    }
    return {{at.x + ink.max.x, at.y + ink.max.y}, {at.x + ink.min.x, at.y + ink.min.y}};
}

/// Gathers the boxes of the glyphs that one space was repeated into.
class SpaceBoxes {
public:
    explicit SpaceBoxes(uint32_t repeat) : repeat_(repeat) {}

    void add(std::vector<Box2d>& boxes, const Box2d& box)
    {
        if (--awaited_ > 0) {
            Box2d& last = boxes.back();
            last.max = {std::max(last.max.x, box.max.x), std::max(last.max.y, box.max.y)};
            last.min = {std::min(last.min.x, box.min.x), std::min(last.min.y, box.min.y)};
        } else {
            boxes.push_back(box);
            awaited_ = repeat_;
        }
    }

private:
    uint32_t repeat_;
    int64_t awaited_ = 0;
};

/// Draws on a canvas that holds `bounds`.
TextLine set_horizontally(FT_Face face, const GlyphRun& run, uint32_t space, const Box2d& bounds,
                          const LineStyle& style)
{
    const double height = bounds.max.y - bounds.min.y, baseline = bounds.max.y;
    double pen = std::max(-bounds.min.x, 0.0);
    TextLine line;
    line.image = white_canvas(height, pen + bounds.max.x);
    line.origin = {0, baseline};

    SpaceBoxes spaces(style.space_repeat);
    auto next_offset = run.offsets.begin();
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
        const RenderedGlyph glyph(face, run.glyphs[i], glyph_transform(0, style.slant));
        if (i > 0) pen += kerning(face, run.glyphs[i - 1], run.glyphs[i]);
        const double next_pen = pen + glyph.advance() + style.spacing;
        if (run.glyphs[i] == space) {
            const double y = baseline + height / 2;
            spaces.add(line.boxes, {{next_pen, y}, {pen, y}});
        } else {
            const GlyphOffset offset = next_offset != run.offsets.end() ? *next_offset++ : GlyphOffset{};
            line.boxes.push_back(stamp(*line.image, glyph, {pen + offset.dx, baseline + offset.dy}));
        }
        pen = next_pen;
    }
    line.end = {pen, baseline};
    double& right_end = line.boxes.back().max.x;
    right_end = std::min<double>(right_end, line.image->width() - 1);
    return line;
}

}  // namespace

TextLine render_glyph_run(SampleFromFontsExtractor& fonts, const GlyphRun& run, const FontKey& font,
                          const LineStyle& style)
{
    if (style.layout == 1 || style.layout == 3) return render_glyph_run_rotated(fonts, run, font, style);
    if (run.glyphs.empty()) return {};

    const FT_Face face = fonts.get_face_handle(font);
    const Underline underline(face);
    Box2d bounds = glyph_run_bounds(fonts, run, font, style.spacing);
    if (style.slant) bounds.max.x += room_for_slant(fonts, font);
    if (style.underline) bounds.min.y = std::min(bounds.min.y, underline.bottom());
    if (bounds.max.x <= bounds.min.x || bounds.max.y <= bounds.min.y) return {};

    const uint32_t space = get_glyph_index(fonts, u' ', font, {.skip_compare = true}).index;
    return finished(fonts, set_horizontally(face, run, space, bounds, style), underline, style);
}

TextLine render_glyph_run_rotated(SampleFromFontsExtractor& fonts, const GlyphRun& run, const FontKey& font,
                                  const LineStyle& style)
{
    constexpr double three_quarter_turns = 4.7123926;
    if (run.glyphs.empty()) return {};

    const FT_Face face = fonts.get_face_handle(font);
    const Underline underline(face);
    const Point2d extent = vertical_run_extent(fonts, run, font).max;
    const double band = extent.y - (style.underline ? std::min(underline.bottom(), 0.0) : 0);
    if (band <= 0 || extent.x <= 0) return {};

    TextLine line;
    line.image = white_canvas(band, extent.x);
    line.origin = {0, extent.y};
    const int cell = whole_pixels(face->size->metrics.height);
    Point2d pen{0, band / 2};
    for (const uint32_t index : run.glyphs) {
        const RenderedGlyph glyph(face, index, glyph_transform(three_quarter_turns, false));
        or_paste_image(*line.image, glyph.view(), {pen.x, pen.y - whole_pixels(glyph.metrics().width / 2)});
        pen.x += glyph.empty() ? whole_pixels(glyph.metrics().height) : cell + style.spacing;
    }
    line.end = pen;
    return finished(fonts, std::move(line), underline, style);
}

}  // namespace common

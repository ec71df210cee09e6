#include "common/text/glyphs/glyph_samples.h"

#include "common/image/ops/draw.h"
#include "common/image/ops/paste.h"
#include "common/text/glyphs/degradations.h"
#include "common/text/glyphs/rendered_glyph.h"

namespace common {
namespace {

SharedImage with_random_ink(SharedImage image, double limit, RandomGenerator& random)
{
    constexpr int factor_steps = 100, methods = 3;
    const double fraction = static_cast<double>(random.draw() % factor_steps) / factor_steps;
    const int method = random.draw() % methods + 1;
    const auto [low, high] = std::minmax({limit, 1.0});
    return image ? adjust_ink_ratio(*image, low + (high - low) * fraction, method) : nullptr;
}

Box2d metric_box(const FT_Glyph_Metrics& metrics, bool vertical)
{
    const FT_Pos x = vertical ? metrics.vertBearingX : metrics.horiBearingX;
    const FT_Pos y = vertical ? metrics.vertBearingY : metrics.horiBearingY - metrics.height;
    return {.max = {exact_pixels(x + metrics.width), exact_pixels(y + metrics.height)},
            .min = {exact_pixels(x), exact_pixels(y)}};
}

}  // namespace

SharedImage render_glyph(SampleFromFontsExtractor& fonts, uint32_t glyph, const FontKey& font,
                         const GlyphStyle& style)
{
    if (glyph == 0) return nullptr;
    const RenderedGlyph rendered(fonts.get_face_handle(font), glyph,
                                 glyph_transform(style.angle, style.slant));
    const BasicImage bitmap = rendered.view(static_cast<int>(fonts.resolution()));
    if (count_black_pixels(bitmap) == 0) return nullptr;

    const PrintEffects& effects = style.effects;
    SharedImage image = share(BasicImage(static_cast<const Image&>(bitmap)));
    apply_bold_and_noise(*image, effects);
    image = apply_blur(fonts, image, effects.blur_sigma);
    return effects.ink_factor == 1 ? image : with_random_ink(image, effects.ink_factor, fonts.random());
}

SharedImage render_char(SampleFromFontsExtractor& fonts, char16_t c, const FontKey& font,
                        const GlyphStyle& style, bool horizontal)
{
    return render_glyph(fonts, glyph_for_char(fonts, c, font.name, {.vertical = !horizontal}), font, style);
}

GlyphMetrics get_glyph_metrics(SampleFromFontsExtractor& fonts, char16_t c, const FontKey& font,
                               GlyphQuery query)
{
    const uint32_t glyph = glyph_for_char(fonts, c, font.name, query);
    if (glyph == 0) return {};
    const FT_Glyph_Metrics metrics = load_glyph(fonts.get_face_handle(font), glyph);
    return {glyph, metric_box(metrics, query.vertical), exact_pixels(metrics.horiAdvance),
            exact_pixels(metrics.vertAdvance)};
}

MeasuredGlyph render_char_with_metrics(SampleFromFontsExtractor& fonts, char16_t c, const FontKey& font,
                                       GlyphQuery query, bool bold)
{
    const GlyphMetrics metrics = get_glyph_metrics(fonts, c, font, query);
    return {render_glyph(fonts, metrics.glyph, font, {.effects = {.bold = bold}}), metrics};
}

SharedImage render_char_on_axes(SampleFromFontsExtractor& fonts, char16_t c, const FontKey& font,
                                bool skip_compare)
{
    const auto [image, metrics] =
        render_char_with_metrics(fonts, c, font, {.skip_compare = skip_compare}, false);
    if (!image) return nullptr;

    // The canvas takes in the pen position as well as the glyph, and its y runs down.
    const Box2d& box = metrics.box;
    const Point2d pen{std::max(-box.min.x, 0.0), std::max(box.max.y, 0.0)};
    const Point2d corner{pen.x + std::max(box.max.x, 0.0), pen.y + std::max(-box.min.y, 0.0)};
    BasicImage canvas(ImageFormat{truncated(corner.y + 1), truncated(corner.x + 1), ImageType::bitonal});
    or_paste_image(canvas, *image, {pen.x + box.min.x, pen.y - box.max.y});
    draw_line(canvas, {pen.x, 0}, {pen.x, corner.y}, 1);
    draw_line(canvas, {0, pen.y}, {corner.x, pen.y}, 1);
    return share(std::move(canvas));
}

}  // namespace common

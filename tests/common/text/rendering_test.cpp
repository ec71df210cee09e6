/*
 * Checks drawn glyphs and lines against FreeType's own bitmaps, and against sizes and positions
 * worked out at run time from glyph metrics or plainer drawings. The fixture binds the sans font:
 * text becomes a glyph run, the run becomes a line, and single characters are drawn or measured
 * beside it for comparison. Horizontal glyph metrics count y upwards from the baseline, whereas
 * the boxes of a drawn line count y downwards from the top of its image. An image pointer is null
 * when nothing was inked, so a test may dereference it only where ink is certain.
 */
#include <cmath>

#include "common/image/measure/extents.h"
#include "common/text/glyphs/degradations.h"
#include "common/text/glyphs/glyph_samples.h"
#include "common/text/glyphs/text_line.h"
#include "tests/common/text/support.h"

namespace common::test {
namespace {

std::pair<int, int> size_of(const SharedImage& image)
{
    return {image->width(), image->height()};
}

// Box2d takes its max corner first in braces; the boxes written out in these tests follow the same
// order.
Box2d moved(const Box2d& box, double dx, double dy)
{
    return {{box.max.x + dx, box.max.y + dy}, {box.min.x + dx, box.min.y + dy}};
}

Drawing part_of(const Image& image, const Box2d& box)
{
    Drawing rows;
    for (int y = box.min.y; y < box.max.y; ++y) {
        rows.push_back(drawing_of(image)[y].substr(box.min.x, box.max.x - box.min.x));
    }
    return rows;
}

struct Rendering : WithFonts {
    SharedImage sample(char16_t c, const GlyphStyle& style = {})
    {
        return render_char(fonts, c, sans, style, true);
    }
    GlyphMetrics metrics(char16_t c) { return get_glyph_metrics(fonts, c, sans, {}); }
    GlyphRun run(const std::u16string& text) { return text_to_glyph_run(fonts, text, sans, {}); }
    TextLine line(const std::u16string& text, const LineStyle& style = {})
    {
        return render_glyph_run(fonts, run(text), sans, style);
    }
};

TEST_F(Rendering, APlainGlyphIsFreeTypesBitmap)
{
    fonts.set_resolution(200);
    const SharedImage image = sample(u'g');
    const FT_Face face = fonts.get_face_handle(sans);
    ASSERT_EQ(FT_Load_Char(face, u'g', FT_LOAD_DEFAULT) | FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO),
              0);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    EXPECT_TRUE(talmir::test::same_pixels(image->bitmap(), {bitmap.buffer, static_cast<int>(bitmap.rows),
                                                            static_cast<int>(bitmap.width), bitmap.pitch}));
    EXPECT_EQ(image->x_resolution(), 200);
}

TEST_F(Rendering, StylesReshapeAGlyph)
{
    const auto [width, height] = size_of(sample(u'I'));
    const SharedImage bold = sample(u'I', {.effects = {.bold = true}});
    EXPECT_EQ(drawing_of(*bold), Drawing(height + 2, std::string(width + 2, '#')));
    EXPECT_EQ(size_of(sample(u'I', {.effects = {.blur_sigma = 1}})), std::pair(width + 6, height + 6));

    // The shear adds a fifth of the height, rounded down: a glyph 14 rows high grows by 2 columns.
    // The inked top right corner shows that the top leans right.
    const SharedImage slanted = sample(u'I', {.slant = true});
    EXPECT_EQ(size_of(slanted), std::pair(width + height / 5, height));
    EXPECT_EQ(slanted->get_pixel(slanted->width() - 1, 0), 1u);
    // Clockwise, the foot of an L comes to hang on the left.
    const Drawing turned = drawing_of(*sample(u'L', {.angle = M_PI / 2}));
    EXPECT_EQ(turned.front(), std::string(height, '#'));
    EXPECT_THAT(turned.back(), testing::StartsWith("#"));
}

TEST_F(Rendering, NoiseAndInkAreReproducible)
{
    const SharedImage expected = sample(u'e');
    add_pixel_noise(*expected, 2, 0.3);
    // One generator runs through the loop because rendering must take two draws per glyph, first
    // the fraction, then the method from 1 to 3. The second 1.8 is therefore matched against the
    // fifth and sixth draws.
    RandomGenerator random;
    for (const double limit : {1.8, 0.2, 1.8}) {
        const double fraction = random.draw() % 100 / 100.0;
        // The factor lies between 1 and the limit. With a fraction of 0.25, limit 1.8 gives 1 +
        // 0.8 * 0.25 = 1.2 and limit 0.2 gives 0.2 + 0.8 * 0.25 = 0.4.
        const double factor = limit > 1 ? 1 + (limit - 1) * fraction : limit + (1 - limit) * fraction;
        EXPECT_EQ(drawing_of(*sample(
                      u'e', {.effects = {.noise_reach = 2, .noise_amount = 0.3, .ink_factor = limit}})),
                  drawing_of(*adjust_ink_ratio(*expected, factor, random.draw() % 3 + 1)));
    }
}

TEST_F(Rendering, WithoutInkThereIsNoImage)
{
    EXPECT_FALSE(sample(u' ', {.effects = {.bold = true}}));
    EXPECT_FALSE(sample(u'あ'));
    EXPECT_FALSE(sample(u'.', {.effects = {.blur_sigma = 12, .ink_factor = 2}}));
    EXPECT_FALSE(render_char_on_axes(fonts, u' ', sans, false));
    EXPECT_FALSE(line(u"").image || line(u"", {.layout = 1}).image || line(u"  ").image);
    EXPECT_FALSE(line(u".", {.effects = {.blur_sigma = 12}}).image);
}

TEST_F(Rendering, FreeTypesFailuresAreNotDrawn)
{
    const GlyphRun broken{{glyph_of(u'a', sans), 60000}, {}};
    EXPECT_THAT(thrown_by([&] { render_glyph(fonts, 60000, sans); }),
                HasSubstr("error in FT_Load_Glyph, code="));
    EXPECT_THROW(render_glyph_run(fonts, broken, sans), std::string);
    EXPECT_THROW(render_glyph_run_rotated(fonts, broken, sans, {}), std::string);
    EXPECT_THROW(layout_glyph_boxes(fonts, broken, sans, 0, false, 0), std::string);

    // render_char reports the error on the standard output and returns null, unlike the functions
    // above, which throw.
    testing::internal::CaptureStdout();
    const SharedImage too_tall = render_char(fonts, u'l', {sans.name, 12000}, {}, true);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::MatchesRegex("error in freetype: [0-9]+\n"));
    EXPECT_FALSE(too_tall);
}

TEST_F(Rendering, MetricsDescribeTheImage)
{
    const auto [image, g] = render_char_with_metrics(fonts, u'g', sans, {}, false);
    EXPECT_EQ(size_of(image), (std::pair<int, int>(g.box.max.x - g.box.min.x, g.box.max.y - g.box.min.y)));
    EXPECT_TRUE(g.box.min.y < 0 && g.box.max.y > -g.box.min.y && g.horizontal_advance > g.box.max.x);
    // In vertical text a glyph hangs from the pen, across its line.
    const GlyphMetrics bracket = get_glyph_metrics(fonts, u'（', cjk, {.vertical = true});
    EXPECT_TRUE(bracket.box.min.x < 0 && bracket.box.max.x > 0 && bracket.box.min.y > 0);
    EXPECT_GE(bracket.vertical_advance, bracket.box.max.y);
}

TEST_F(Rendering, AxesCrossAtThePen)
{
    for (const char16_t c : {u'I', u'j'}) {
        const Box2d box = metrics(c).box;
        // A glyph that starts left of its pen pushes the pen to the right: min.x of -1 puts the
        // pen in column 1 and the glyph in column 0.
        const int pen_x = std::max(-box.min.x, 0.0), baseline = box.max.y, left = pen_x + box.min.x;
        const SharedImage glyph = sample(c), canvas = render_char_on_axes(fonts, c, sans, false);
        // For max.y 7 and min.y 0 the glyph fills rows 0 to 6 and the baseline takes row 7, hence
        // the 1 added to the height.
        ASSERT_EQ(size_of(canvas), (std::pair<int, int>(pen_x + box.max.x + 1, baseline - box.min.y + 1)));
        for_each_position(canvas->bounds(), [&](int x, int y) {
            ASSERT_EQ(canvas->get_pixel(x, y),
                      x == pen_x || y == baseline || talmir::test::black_at(glyph->bitmap(), x - left, y));
        });
    }
}

TEST_F(Rendering, ALineHoldsEachGlyphInItsBox)
{
    const std::u16string text = u"jHg.";
    const TextLine drawn = line(text, {.spacing = 3});
    const GlyphBoxes planned = layout_glyph_boxes(fonts, run(text), sans, 0, false, 3);
    ASSERT_EQ(drawn.boxes.size(), text.size());
    double pen = -metrics(u'j').box.min.x;
    EXPECT_EQ(planned.origin, (Point2d{pen, drawn.origin.y}));
    for (size_t i = 0; i < text.size(); ++i) {
        const GlyphMetrics glyph = metrics(text[i]);
        EXPECT_EQ(drawn.boxes[i].min, (Point2d{pen + glyph.box.min.x, drawn.origin.y - glyph.box.max.y}));
        EXPECT_EQ(part_of(*drawn.image, drawn.boxes[i]), drawing_of(*sample(text[i])));
        pen += glyph.horizontal_advance + 3;
    }
    EXPECT_EQ(drawn.end, (Point2d{pen, drawn.origin.y}));
    // Spacing follows the last glyph too, so it counts in the end position but not in the image
    // width.
    EXPECT_EQ(size_of(drawn.image), (std::pair<int, int>(pen - 3, planned.height)));
    EXPECT_EQ(planned.boxes, drawn.boxes);
    EXPECT_EQ(planned.width, drawn.boxes.back().max.x);

    // This slack of 1.2 becomes 3 pixels on each side: the boxes move by 3 and the width grows by
    // 6, but the end position stays as it was.
    const GlyphBoxes roomy = layout_glyph_boxes(fonts, run(text), sans, 1.2, false, 3);
    EXPECT_EQ(roomy.boxes[1], moved(planned.boxes[1], 3, 3));
    EXPECT_EQ(std::pair(roomy.width, roomy.end), std::pair(planned.width + 6, planned.end));
}

TEST_F(Rendering, KerningPullsPairsTogether)
{
    FT_Vector kerning{};
    FT_Get_Kerning(fonts.get_face_handle(sans), glyph_of(u'A', sans), glyph_of(u'V', sans),
                   FT_KERNING_DEFAULT, &kerning);
    // FreeType gives kerning in 64ths of a pixel, so -64 pulls the V one pixel closer. Without a
    // negative value the sum below would prove nothing.
    ASSERT_LT(kerning.x, 0);
    EXPECT_EQ(line(u"AV").end.x,
              metrics(u'A').horizontal_advance + metrics(u'V').horizontal_advance + kerning.x / 64);
}

TEST_F(Rendering, RepeatedSpacesShareABox)
{
    // With space_repeat 2 each pair of spaces becomes one box, so six glyphs leave four boxes. The
    // inner merged box is as wide as both advances but has no height.
    const TextLine apart = line(u"H  H  "), merged = line(u"H  H  ", {.space_repeat = 2});
    ASSERT_EQ(apart.boxes.size(), 6u);
    ASSERT_EQ(merged.boxes.size(), 4u);
    const double left = metrics(u'H').horizontal_advance, space = metrics(u' ').horizontal_advance;
    const double y = 1.5 * merged.image->height();
    EXPECT_EQ(merged.boxes[1], (Box2d{{left + 2 * space, y}, {left, y}}));
    EXPECT_EQ(merged.boxes[3].max.x, merged.image->width() - 1);

    const Box2d square = layout_glyph_boxes(fonts, run(u" "), sans, 0, false, 0).boxes.at(0);
    EXPECT_EQ(square, (Box2d{{space, 0}, {0, -space}}));
}

TEST_F(Rendering, OffsetsMoveGlyphsAndWidenTheBounds)
{
    GlyphRun shifted = run(u"H xH");
    // Offsets skip the space: the second entry moves the x, which is the third glyph. The last H
    // has no entry and stays in place.
    shifted.offsets = {{0, 0}, {2, -3}};
    const TextLine plain = line(u"H xH"), drawn = render_glyph_run(fonts, shifted, sans);
    EXPECT_EQ(drawn.boxes[2], moved(plain.boxes[2], 2, -3));
    EXPECT_EQ(drawn.boxes[3], plain.boxes[3]);

    GlyphRun marked = run(u"x\u0301");
    const Box2d x = metrics(u'x').box, mark = metrics(u'\u0301').box;
    const double pen = metrics(u'x').horizontal_advance;
    marked.offsets = {{0, 0}, {-30, 5}};
    EXPECT_EQ(glyph_run_bounds(fonts, marked, sans, 0),
              (Box2d{{pen, mark.max.y + 5}, {pen + mark.min.x - 30, 0}}));
    // Three offsets for two glyphs do not fit, and then none is applied: the mark returns to its
    // plain height.
    marked.offsets.push_back({});
    EXPECT_EQ(glyph_run_bounds(fonts, marked, sans, 0), (Box2d{{pen, mark.max.y}, x.min}));
}

TEST_F(Rendering, SlantAndUnderlineEnlargeTheLine)
{
    const auto [width, height] = size_of(line(u"HH").image);
    const int half_an_m = (metrics(u'M').horizontal_advance - metrics(u'M').box.min.x) / 2;
    EXPECT_EQ(size_of(line(u"HH", {.slant = true}).image), std::pair(width + half_an_m, height));

    const Drawing underlined = drawing_of(*line(u"HH", {.underline = true}).image);
    EXPECT_GT(std::ssize(underlined), height);
    EXPECT_NE(std::find(underlined.begin() + height, underlined.end(), std::string(width, '#')),
              underlined.end());
    // The underline alone counts as ink, so spaces give an image here although they give none
    // without it.
    EXPECT_TRUE(line(u"  ", {.underline = true}).image);
}

TEST_F(Rendering, ALineIsDegradedInItsOwnOrder)
{
    SharedImage expected = line(u"ab", {.effects = {.bold = true}}).image;
    add_pixel_noise(*expected, 2, 0.1);
    // The order is bold, noise, ink, then blur. For a line the ink factor is applied as given,
    // with the method from ink_method, instead of being a limit for a random draw.
    expected = apply_blur(fonts, adjust_ink_ratio(*expected, 0.7, 2), 1.5);
    const PrintEffects effects{
        .bold = true, .noise_reach = 2, .noise_amount = 0.1, .blur_sigma = 1.5, .ink_factor = 0.7};
    EXPECT_EQ(drawing_of(*line(u"ab", {.effects = effects, .ink_method = 2}).image), drawing_of(*expected));
}

TEST_F(Rendering, TheRotatedLayoutCentresGlyphsAcrossItsBand)
{
    const FT_Size_Metrics size = fonts.get_face_handle(sans)->size->metrics;
    // FreeType keeps both sizes in 64ths of a pixel. The image reserves one cell for each glyph of
    // the run and is band pixels high.
    const int cell = size.height / 64, band = size.max_advance / 64;
    const auto [width, height] = size_of(sample(u'I'));
    const TextLine drawn = line(u"I I", {.layout = 3, .spacing = 2});
    EXPECT_EQ(size_of(drawn.image), std::pair(3 * cell, band));
    EXPECT_EQ(drawn.end, (Point2d{2.0 * (cell + 2), band / 2.0}));
    EXPECT_THAT(drawn.boxes, IsEmpty());
    Box2d ink;
    black_bounding_box(*drawn.image, ink);
    const double top = band / 2 - width / 2;
    EXPECT_EQ(ink, (Box2d{{cell + 2.0 + height, top + width}, {0, top}}));

    const Drawing underlined = drawing_of(*line(u"II", {.layout = 1, .underline = true}).image);
    EXPECT_NE(std::find(underlined.begin() + band, underlined.end(), std::string(2 * cell, '#')),
              underlined.end());
}

}  // namespace
}  // namespace common::test

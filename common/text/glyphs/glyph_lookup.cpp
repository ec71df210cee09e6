#include "common/text/glyphs/glyph_lookup.h"

#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>

#include "common/image/ops/compare.h"
#include "common/text/glyphs/glyph_samples.h"
#include "common/text/unicode/arabic_presentation_forms.h"
#include "common/text/unicode/char_tests.h"
#include "common/text/unicode/folding.h"
#include "common/text/unicode/scripts.h"

namespace common {
namespace {

/// In the order of `ArabicForm`.
constexpr const char* contextual_features[] = {"isol", "init", "medi", "fina"};
/// In the order of preference.
constexpr const char* vertical_features[] = {"vert", "valt", "vrt2"};

struct ContextualLetter {
    char16_t letter;
    const char* feature = nullptr;
};

/// Takes apart a presentation form of one letter. Ligatures and all other characters stay whole.
ContextualLetter as_contextual_letter(char16_t c)
{
    if (!ArabicPresentationForms::is_presentation_form(c)) return {c};
    const ArabicPresentationForms& forms = ArabicPresentationForms::shared();
    const ArabicForm form = forms.form_index(c);
    const std::u16string letters = forms.base_letters(c);
    if (letters.size() != 1) return {c};
    return {letters.front(), contextual_features[static_cast<size_t>(form)]};
}

/// Returns whether the feature changed anything.
bool substitute(const FaceInfo& face, uint32_t& glyph, const char* tag)
{
    return face.substitutions().apply_feature(&glyph, &glyph + 1, tag) != &glyph;
}

uint32_t agreed_glyph(const FaceInfo& face, char16_t c, const std::u16string& font_name)
{
    const uint32_t glyph = FT_Get_Char_Index(face.face(), c);
    uint32_t by_driver = c;
    if (face.substitutions().map_chars(&by_driver, &by_driver + 1) != &by_driver && by_driver != glyph) {
        throw u"error in font : " + font_name + u" problem while retrieving glyph of " + c;
    }
    return glyph;
}

uint32_t vertical_form_glyph(const FaceInfo& face, char16_t c)
{
    const char16_t form = normal_to_vertical_form(c);
    return form != c ? FT_Get_Char_Index(face.face(), form) : 0;
}

std::optional<uint32_t> vertical_substitute(const FaceInfo& face, uint32_t glyph)
{
    for (const char* tag : vertical_features) {
        if (substitute(face, glyph, tag)) return glyph;
    }
    return std::nullopt;
}

uint32_t vertical_glyph(SampleFromFontsExtractor& fonts, char16_t form, const FontKey& font,
                        bool skip_compare)
{
    const bool by_normal_form = skip_compare && is_vertical_form(form);
    const char16_t c = by_normal_form ? vertical_form_to_normal(form) : form;
    return get_glyph_index(fonts, c, font, {.vertical = true, .skip_compare = by_normal_form}).index;
}

uint32_t arabic_glyph(SampleFromFontsExtractor& fonts, char16_t c, const FontKey& font, bool skip_compare)
{
    const GlyphQuery horizontal{.skip_compare = skip_compare};
    if (const uint32_t glyph = get_glyph_index(fonts, c, font, horizontal).index) return glyph;

    static const DecompositionTable decompositions;
    for (const char16_t part : decompositions.decompose(c)) {
        if (const uint32_t glyph = get_glyph_index(fonts, part, font, horizontal).index) return glyph;
    }
    return 0;
}

}  // namespace

FoundGlyph get_glyph_index(SampleFromFontsExtractor& fonts, char16_t c, const FontKey& font, GlyphQuery query)
{
    if (!fonts.has_distinct_glyph(c, font)) return {};

    static boost::mutex mutex;
    const boost::lock_guard lock(mutex);

    const auto [letter, feature] =
        fonts.use_presentation_forms ? as_contextual_letter(c) : ContextualLetter{c};
    const FaceInfo& face = fonts.get_face(font);
    const uint32_t plain = agreed_glyph(face, letter, font.name);
    if (plain == 0) return {};

    FoundGlyph found{plain};
    if (query.vertical) {
        if (const uint32_t form = vertical_form_glyph(face, letter)) return {form, true};
        const std::optional<uint32_t> turned = vertical_substitute(face, plain);
        if (!turned) return {};
        const bool same_glyph = *turned == plain;
        if (!query.skip_compare && (same_glyph || glyphs_look_alike(fonts, font.name, plain, *turned))) {
            return {};
        }
        found = {*turned, has_vertical_form(letter) && !same_glyph};
    }
    if (feature && face.substitutions().has_feature(feature)) substitute(face, found.index, feature);
    return found;
}

uint32_t glyph_for_char(SampleFromFontsExtractor& fonts, char16_t c, const std::u16string& font_name,
                        GlyphQuery query)
{
    const FontKey font{font_name, lookup_size};
    switch (char_width_class(c)) {
        case WidthClass::vertical:
            return vertical_glyph(fonts, c, font, query.skip_compare);
        case WidthClass::other:
            if (is_arabic_char(c)) return arabic_glyph(fonts, c, font, query.skip_compare);
            [[fallthrough]];
        case WidthClass::half:
        case WidthClass::full:
            return get_glyph_index(fonts, c, font, query).index;
    }
    throw "unknown type";
}

GlyphRun text_to_glyph_run(SampleFromFontsExtractor& fonts, const std::u16string& text, const FontKey& font,
                           const Shaping& shaping)
{
    if (shaping.layout_code == engine_layout_code) {
        return layout_with_default_engine(fonts, text, font, shaping);
    }

    std::vector<uint32_t> glyphs;
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        const auto [letter, feature] = as_contextual_letter(*c);
        uint32_t glyph = FT_Get_Char_Index(fonts.get_face_handle(font), letter);
        if (feature) apply_feature_at_size_10(fonts, &glyph, &glyph + 1, feature, font.name);
        glyphs.insert(glyphs.end(), letter == u' ' ? std::max(shaping.space_repeat, 1u) : 1, glyph);
    }
    if (shaping.ligatures) {
        uint32_t* const begin = glyphs.data();
        uint32_t* const end =
            apply_feature_at_size_10(fonts, begin, begin + glyphs.size(), "liga", font.name);
        if (end != begin) glyphs.resize(end - begin);
    }
    std::ranges::reverse(glyphs);
    return {std::move(glyphs), {}};
}

uint32_t* apply_feature_at_size_10(SampleFromFontsExtractor& fonts, uint32_t* begin, uint32_t* end,
                                   const char* tag, const std::u16string& font_name)
{
    return fonts.get_gsub_face_info({font_name, lookup_size}).apply_feature(begin, end, tag);
}

bool glyphs_look_alike(SampleFromFontsExtractor& fonts, const std::u16string& font_name, uint32_t a,
                       uint32_t b)
{
    const FontKey font{font_name, lookup_size};
    const auto first = render_glyph(fonts, a, font), second = render_glyph(fonts, b, font);
    return first && second ? images_equal(*first, *second) : !first && !second;
}

}  // namespace common

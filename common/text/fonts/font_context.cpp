/*
 * Keeps a register of font files under made-up names, and opens, searches and caches their faces
 * on demand. A font is registered first, directly or by a search; its name together with a size
 * then forms the key to an open face and to a map from glyphs back to characters. Open faces
 * depend on the resolution and are dropped when it changes, while glyph maps are kept.
 */
#include "common/text/fonts/font_context.h"

#include <algorithm>

#include "common/image/util/utf8.h"
#include "common/text/decimal.h"
#include "common/text/resources/paths.h"

namespace common {
namespace {

/// FreeType gives null for a name that the font lacks.
std::string_view name_or_empty(const char* name)
{
    return name ? name : "";
}

// No wanted name matches any font. Otherwise each byte is compared as one unit without decoding
// UTF-8, so the byte 0xE9 equals U+00E9. It is taken as unsigned because a negative `char` would
// widen to 0xFFE9.
bool matches_widened(const char* name, const std::optional<std::u16string>& wanted)
{
    return !wanted || std::ranges::equal(name_or_empty(name), *wanted, {},
                                         [](unsigned char byte) { return char16_t{byte}; });
}

}  // namespace

SampleFromFontsExtractor::SampleFromFontsExtractor()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) throw "error while initializing free-type library";
    library_.reset(library);
}

// The constructor gives the clone a FreeType library of its own. `faces_` is left out, because a
// face belongs to the library that opened it; the clone opens its faces again when asked.
boost::shared_ptr<SampleFromFontsExtractor> clone_extractor(const SampleFromFontsExtractor& source)
{
    auto clone = boost::make_shared<SampleFromFontsExtractor>();
    clone->files_ = source.files_;
    clone->glyph_maps_ = source.glyph_maps_;
    clone->kernels_ = source.kernels_;
    clone->resolution_ = source.resolution_;
    clone->random_ = source.random_;
    return clone;
}

void SampleFromFontsExtractor::set_resolution(uint32_t dpi)
{
    // Cached faces were sized for the old resolution. Clearing them ends every reference that
    // `get_face` has returned, whereas setting the same value again keeps them valid.
    if (dpi != resolution_) faces_.clear();
    resolution_ = dpi;
}

std::u16string SampleFromFontsExtractor::register_font(const Path& file, uint32_t face_index)
{
    // The name leaves out the directory: fonts/a.ttf with index 1 becomes a.ttf.1. Registering the
    // same file name and index again replaces the entry.
    std::u16string name = utf8_to_wstring(join_name_and_index(file.filename().string(), face_index));
    files_[name] = {file, face_index};
    return name;
}

int32_t SampleFromFontsExtractor::count_font_faces(const Path& file) const
{
    FT_Face face = nullptr;
    if (FT_New_Face(library_.get(), file.string().c_str(), 0, &face)) {
        throw "Could not load the font: " + file.string();
    }
    // Face 0 is opened just to read the count for the whole file. The temporary owner closes it at
    // the end of this statement, after the count has been read.
    return static_cast<int32_t>(OwnedFace(face)->num_faces);
}

// Tries the faces of `file` in order and returns the name of the first match, or an empty text.
// Each face tried is registered before it is opened, and stays registered whether it matches or
// not.
template <class Matches>
std::u16string SampleFromFontsExtractor::find_font(const Path& file, Matches matches)
{
    const int32_t count = count_font_faces(file);
    for (int32_t index = 0; index < count; ++index) {
        std::u16string name = register_font(file, index);
        if (matches(get_face_handle({name, lookup_size}))) return name;
    }
    return {};
}

std::u16string SampleFromFontsExtractor::find_font_by_family(const Path& file, const std::string& family,
                                                             const std::string& style)
{
    return find_font(file, [&](FT_Face face) {
        return name_or_empty(face->family_name) == family &&
               (style.empty() || name_or_empty(face->style_name) == style);
    });
}

bool SampleFromFontsExtractor::find_face_by_names(FT_Face& face, const Path& file,
                                                  const std::optional<std::u16string>& family,
                                                  const std::optional<std::u16string>& style)
{
    const std::u16string name = find_font(file, [&](FT_Face tried) {
        // The caller's `face` is set on every try, so after a failed search it holds the last face
        // tried. Only the returned flag tells whether it matches.
        face = tried;
        return matches_widened(tried->family_name, family) && matches_widened(tried->style_name, style);
    });
    return !name.empty();
}

FaceInfo& SampleFromFontsExtractor::get_face(const FontKey& font)
{
    if (const auto cached = faces_.find(font); cached != faces_.end()) return cached->second;
    // A copy, so that the absolute path made below does not end up in the register.
    FontFile file = files_[font.name];
    file.path = absolute_from_start(file.path);
    // The face is opened while the entry is being built. If that throws, nothing is cached and the
    // next call tries again.
    return faces_.try_emplace(font, library_.get(), *driver_, file, font.size, resolution_).first->second;
}

SampleFromFontsExtractor::GlyphMap& SampleFromFontsExtractor::glyph_map(const FontKey& font)
{
    // An empty map means not built yet, so a font without any mapped character is walked through
    // again at each call.
    GlyphMap& cached = glyph_maps_[font];
    if (!cached.empty()) return cached;

    const FT_Face face = get_face_handle(font);
    // Filled apart from the cache and moved in at the end, so a failure on the way leaves the
    // cached map empty and the next call starts afresh.
    GlyphMap map;
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph)) {
        // Several characters may share a glyph, and the last one visited wins. FreeType goes
        // through the codes in rising order: if U+0041 and U+0391 share a glyph, it maps to
        // U+0391.
        map[glyph] = static_cast<char16_t>(c);
    }
    return cached = std::move(map);
}

std::u16string SampleFromFontsExtractor::glyphs_to_text(std::span<const uint32_t> glyphs, const FontKey& font)
{
    GlyphMap& map = glyph_map(font);
    std::u16string text;
    // A glyph without a character adds a unit 0, so the text has exactly one unit for each glyph.
    for (const uint32_t glyph : glyphs) text += map[glyph];
    return text;
}

bool SampleFromFontsExtractor::has_distinct_glyph(char16_t c, const FontKey& font)
{
    const std::u16string variants = cjk_variants_.variants(c);
    // Without variants the answer is true before the font is consulted, so true does not prove
    // that the font has `c`.
    if (variants.empty()) return true;
    const FT_Face face = get_face_handle(font);
    const FT_UInt glyph = FT_Get_Char_Index(face, c);
    // If `c` has glyph 120, a variant that also has 120 makes this false, while one with 121, or
    // with 0 for missing, does not. The test for 0 comes first because a missing `c` would
    // otherwise pass as distinct from variants that the font has.
    return glyph != 0 && std::ranges::none_of(variants, [&](char16_t variant) {
               return FT_Get_Char_Index(face, variant) == glyph;
           });
}

const GaussianKernels& SampleFromFontsExtractor::get_gaussian_kernels(double sigma)
{
    return gaussian_kernel_cache_get(kernels_, sigma);
}

std::string join_name_and_index(const std::string& text, uint32_t number)
{
    return text + "." + decimal(number);
}

}  // namespace common

// The font context, against which every glyph is looked up and rendered.
#pragma once

#include <optional>
#include <span>
#include <unordered_map>

#include "common/image/filters/kernels.h"
#include "common/image/util/random.h"
#include "common/text/fonts/face_info.h"
#include "common/text/unicode/builtin_tables.h"

namespace common {

/// Owns a FreeType library and the fonts that were registered with it. Faces, glyph maps and blur kernels are
/// made on first use and kept. It serves one thread at a time; `clone_extractor` makes one for another.
class SampleFromFontsExtractor {
public:
    using GlyphMap = std::unordered_map<uint32_t, char16_t>;

    /// Throws a `const char*` when FreeType does not start.
    SampleFromFontsExtractor();
    // Neither copied nor moved: an assignment would release the library before its faces.
    SampleFromFontsExtractor(const SampleFromFontsExtractor&) = delete;
    SampleFromFontsExtractor& operator=(const SampleFromFontsExtractor&) = delete;

    /// 300 dpi at first. A change closes every face.
    void set_resolution(uint32_t dpi);
    uint32_t resolution() const { return resolution_; }

    /// Returns the font's name, "times.ttf.0" for the first face of times.ttf, and replaces an earlier font
    /// of that name. The file is not touched.
    std::u16string register_font(const Path& file, uint32_t face_index);

    /// Throws a `std::string` when the file does not load.
    int32_t count_font_faces(const Path& file) const;

    /// Registers the file's faces up to the first that matches and returns its name, or an empty one. An
    /// empty `style` matches any.
    std::u16string find_font_by_family(const Path& file, const std::string& family, const std::string& style);

    /// The same search, in which an absent name matches any. `face` is left at the last one tried.
    bool find_face_by_names(FT_Face& face, const Path& file, const std::optional<std::u16string>& family,
                            const std::optional<std::u16string>& style);

    /// The face stays valid until the resolution changes. Throws as `open_face` does, also for a name that
    /// was never registered.
    FaceInfo& get_face(const FontKey& font);
    FT_Face get_face_handle(const FontKey& font) { return get_face(font).face(); }
    GSUB_driver_FaceInfo& get_gsub_face_info(const FontKey& font) { return get_face(font).substitutions(); }

    /// A glyph that several characters share maps to the highest of them, cut to 16 bits.
    const GlyphMap& glyph_to_char_map(const FontKey& font) { return glyph_map(font); }
    /// A glyph that no character has gives 0.
    std::u16string glyphs_to_text(std::span<const uint32_t> glyphs, const FontKey& font);

    /// Whether the font tells `c` from each of its CJK variants. True of any character that has none.
    bool has_distinct_glyph(char16_t c, const FontKey& font);

    const GaussianKernels& get_gaussian_kernels(double sigma);

    /// The source of the random degradations. It starts in the same state in every new context.
    RandomGenerator& random() { return random_; }

    /// Whether `get_glyph_index` takes an Arabic presentation form as its letter and a contextual feature.
    bool use_presentation_forms = true;

private:
    friend boost::shared_ptr<SampleFromFontsExtractor> clone_extractor(const SampleFromFontsExtractor&);

    template <class Matches>
    std::u16string find_font(const Path& file, Matches matches);
    GlyphMap& glyph_map(const FontKey& font);

    // Members go in reverse order: the faces before their library, and the driver last.
    boost::shared_ptr<GSUB_driver> driver_ = boost::make_shared<GSUB_driver>();
    OwnedLibrary library_;
    std::unordered_map<FontKey, FaceInfo, FontKeyHash> faces_;
    std::unordered_map<std::u16string, FontFile, FontKeyHash> files_;
    std::unordered_map<FontKey, GlyphMap, FontKeyHash> glyph_maps_;
    GaussianKernelCache kernels_;
    uint32_t resolution_ = 300;
    CjkVariantTable cjk_variants_;
    RandomGenerator random_;
};

/// A context that shares nothing with `source`, but starts with its fonts, resolution, kernels, glyph maps
/// and random state.
boost::shared_ptr<SampleFromFontsExtractor> clone_extractor(const SampleFromFontsExtractor& source);

/// The text, a point and the number.
std::string join_name_and_index(const std::string& text, uint32_t number);

}  // namespace common

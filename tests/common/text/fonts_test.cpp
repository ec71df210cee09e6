/*
 * Checks how fonts are registered, opened, cached and searched, and how characters become glyph
 * indices. A font is registered under its file name and face index and opened only on request, so
 * a test can write or replace the file afterwards. Lookup attaches a driver to the sans face whose
 * rules stay shared with the test, so add_rule affects later lookups. Glyph index 0 means that no
 * suitable glyph was found.
 */
#include <fstream>
#include <map>

#include "common/text/fonts/font_search.h"
#include "common/text/glyphs/glyph_lookup.h"
#include "common/text/resources/registry.h"
#include "tests/common/text/support.h"

namespace common::test {
namespace {

/// Fonts in the BDF format are text, so a test can write one.
std::string bitmap_font(const std::string& registry)
{
    // Encoding 1610 is U+064A, the font's one character. PIXEL_SIZE 42 matches 10 points at 300
    // dpi, and no other size is offered. The registry decides whether FreeType finds a Unicode
    // character map.
    return "STARTFONT 2.1\nFONT tiny\nSIZE 10 300 300\nFONTBOUNDINGBOX 1 1 0 0\nSTARTPROPERTIES 5\n"
           "PIXEL_SIZE 42\nFONT_ASCENT 42\nFONT_DESCENT 0\nCHARSET_REGISTRY \"" +
           registry +
           "\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS 1\n"
           "STARTCHAR yeh\nENCODING 1610\nSWIDTH 500 0\nDWIDTH 1 0\nBBX 1 1 0 "
           "0\nBITMAP\n80\nENDCHAR\nENDFONT\n";
}

/// A real font with another character map, in which a whole range has one glyph.
std::string font_with_one_glyph_for(char16_t first, char16_t last, uint32_t glyph)
{
    std::ifstream file(SERIF_FONT, std::ios::binary);
    std::string font(std::istreambuf_iterator<char>(file), {});
    size_t at = 0;
    // The table's offset stands 8 bytes after its tag in the font's directory, highest byte first.
    for (const uint8_t byte : font.substr(font.find("cmap") + 8, 4)) at = at << 8 | byte;
    // One table, for Windows and full Unicode, of format 13 with one group.
    for (const uint32_t word :
         {1u, 3u << 16 | 10, 12u, 13u << 16, 28u, 0u, 1u, uint32_t{first}, uint32_t{last}, glyph}) {
        // The words overwrite the old table in place, so the offsets of the other tables stay
        // valid. In the list, 12 is the subtable's offset after a header of 4 and a record of 8
        // bytes, and 28 its length, 16 for its header and 12 for one group.
        for (int shift = 24; shift >= 0; shift -= 8) font[at++] = static_cast<char>(word >> shift);
    }
    return font;
}

using Fonts = WithFonts;

TEST_F(Fonts, FacesAreCachedUntilTheResolutionChanges)
{
    EXPECT_EQ(fonts.register_font("a/b/é.otf", 2), u"é.otf.2");
    const FT_Face face = fonts.get_face_handle(serif);
    // 10 points at 300 dpi are 10 * 300 / 72 = 41.7 pixels, set as 42.
    EXPECT_EQ(face->size->metrics.y_ppem, 42);
    EXPECT_EQ(fonts.get_face_handle({serif.name, 12})->size->metrics.y_ppem, 50);

    // FreeType leaves generic.data to its client, so it can mark this face: setting the same
    // resolution again must not replace it.
    face->generic.data = &fonts;
    fonts.set_resolution(300);
    EXPECT_EQ(fonts.get_face_handle(serif)->generic.data, &fonts);
    fonts.set_resolution(72);
    EXPECT_EQ(fonts.get_face_handle(serif)->size->metrics.y_ppem, 10);
}

TEST_F(Fonts, ACloneStartsWhereItsSourceStands)
{
    fonts.set_resolution(72);
    // After one draw the generator no longer stands at its start, so the clone has to copy its
    // state and not just its seed.
    fonts.random().draw();
    const auto clone = clone_extractor(fonts);
    EXPECT_EQ(clone->random().draw(), fonts.random().draw());
    EXPECT_NE(clone->get_face_handle(serif), fonts.get_face_handle(serif));
    EXPECT_EQ(clone->get_face_handle(serif)->size->metrics.y_ppem, 10);
}

TEST_F(Fonts, EachFailureHasItsTextAndLeavesNothingCached)
{
    const ScratchDirectory scratch;
    const fs::path file = scratch.path / "font";
    // The same key is used while the file changes, so a failed face left in the cache would hide
    // the next error.
    const FontKey font{fonts.register_font(file, 0), 10};
    const auto open = [&] { fonts.get_face(font); };

    EXPECT_THAT(thrown_by([&] {
                    fonts.get_face({u"unknown", 10});
                }),
                HasSubstr("could not be opened or read"));
    EXPECT_EQ(thrown_by([&] { fonts.count_font_faces(file); }), "Could not load the font: " + file.string());
    scratch.write("font", std::string(1000, 'x'));
    EXPECT_EQ(thrown_by(open),
              "error in file " + file.string() +
                  "\nerror in free type library: \nthe font file could be opened and read, but it "
                  "appearsthat its font format is unsupported");
    scratch.write("font", bitmap_font("PRIVATE"));
    EXPECT_THAT(thrown_by(open),
                HasSubstr("problem selecting unicode char map \nfont name: " + file.string()));

    scratch.write("font", bitmap_font("ISO10646"));
    // 20 points need 83 pixels, but the font has only its 42 pixel size.
    EXPECT_THAT(thrown_by<const char*>([&] {
                    fonts.get_face({font.name, 20});
                }),
                HasSubstr("problem setting font size"));
    // At 10 points the face opens, so this error comes from the missing table alone.
    EXPECT_THAT(thrown_by([&] { fonts.get_face(font).get_os2_metrics(); }), HasSubstr("no OS/2 table"));
    EXPECT_EQ(fonts.find_font_by_family(file, "Tiny", ""), u"");
}

TEST_F(Fonts, FacesAreFoundByTheirNames)
{
    EXPECT_EQ(fonts.find_font_by_family(SANS_FONT, "DejaVu Sans", ""), u"DejaVuSans.ttf.0");
    EXPECT_EQ(fonts.find_font_by_family(SANS_FONT, "DejaVu Sans", "Book"), sans.name);
    EXPECT_EQ(fonts.find_font_by_family(SANS_FONT, "DejaVu Sans", "Bold"), u"");

    FT_Face face = nullptr;
    // A part of the name is not enough, yet face is set even though the result is false. A name
    // given as nullopt is not compared.
    EXPECT_FALSE(fonts.find_face_by_names(face, SANS_FONT, u"DejaVu", std::nullopt));
    EXPECT_EQ(face, fonts.get_face_handle(sans));
    EXPECT_TRUE(fonts.find_face_by_names(face, SERIF_FONT, std::nullopt, u"Regular"));
    EXPECT_TRUE(face_has_char(u'Ж', face) && !face_has_char(u'一', face));
}

TEST_F(Fonts, SfntTablesAreRead)
{
    const FaceInfo& info = fonts.get_face(serif);
    const FT_BBox box = info.face()->bbox;
    EXPECT_THAT(info.get_head_metrics(), testing::FieldsAre(2048, box.xMin, box.yMin, box.xMax, box.yMax));
    EXPECT_THAT(info.get_os2_metrics(), testing::FieldsAre(940, 1341, 1825, 443));
    EXPECT_THAT(info.get_post_metrics(),
                testing::FieldsAre(0, testing::Lt(0), info.face()->underline_thickness));
}

TEST_F(Fonts, GlyphsLeadBackToTheirCharacters)
{
    // A glyph without a character yields a zero in its place, so positions in the text still match
    // the glyphs.
    const uint32_t glyphs[] = {glyph_of(u'a', serif), 60000, glyph_of(u'Ж', serif)};
    EXPECT_EQ(fonts.glyphs_to_text(glyphs, serif), (std::u16string{u'a', 0, u'Ж'}));
}

TEST(FontSearch, EachCandidateGoesBeforeTheNext)
{
    in_fresh_process([] {
        const ScratchDirectory root;
        const auto search = [&] { return find_default_font(root.path / "bin", root.path / "serif.ttf"); };
        EXPECT_STREQ(
            thrown_by<const char*>(search),
            "error : could not find times.tff. searched current dir, root of common and C:/Windows/Fonts");

        // A project that is known, but lacks its font, is passed over too.
        register_project_directories("Sorvane", root.path, "");
        root.write("tarnwick.root", "");
        EXPECT_THROW(search(), const char*);

        // The files are written from the last candidate to the first and none is removed, so each
        // new one has to win over all those before it.
        for (const char* name : {"resources/thai_fonts/Macos_Library/Arial Unicode.ttf", "serif.ttf",
                                 "common/common_resources/latin_fonts/times.ttf", "bin/times.ttf"}) {
            const fs::path font = root.write(name, "");
            EXPECT_EQ(search(), font);
        }
    });
}

/// Replaces, under each tag, one sequence of glyphs by a single one.
struct RuleDriver : GSUB_driver {
    struct Rules : GSUB_driver_FaceInfo {
        bool has_feature(const char* tag) override { return by_tag.contains(tag); }

        uint32_t* apply_feature(uint32_t* begin, uint32_t* end, const char* tag) override
        {
            // Returning begin says that nothing was replaced. The check also keeps the lookup
            // below from adding an empty rule.
            if (!has_feature(tag)) return begin;
            const auto& [from, to] = by_tag[tag];
            uint32_t* const found = std::search(begin, end, from.begin(), from.end());
            if (found == end) return begin;
            *found = to;
            // The tail closes up behind the new glyph, and the new end is returned: replacing two
            // glyphs of three leaves two. A rule therefore needs at least one glyph to replace.
            return std::shift_left(found + 1, end, from.size() - 1);
        }

        // Returning end claims that the whole range was mapped, although no value is changed.
        uint32_t* map_chars(uint32_t* begin, uint32_t* end) override { return claims_to_map ? end : begin; }

        std::map<std::string, std::pair<std::vector<uint32_t>, uint32_t>> by_tag;
        bool claims_to_map = false;
    };

    // Every face gets the same object, so rules can change after the driver is attached.
    boost::shared_ptr<GSUB_driver_FaceInfo> make_face_info(FT_Face) override { return rules; }

    boost::shared_ptr<Rules> rules = boost::make_shared<Rules>();
};

struct Lookup : WithFonts {
    Lookup() { fonts.get_face(sans).set_gsub_driver(driver); }

    std::vector<uint32_t> glyphs_of(std::u16string_view text)
    {
        std::vector<uint32_t> glyphs;
        for (const char16_t c : text) glyphs.push_back(glyph_of(c, sans));
        return glyphs;
    }

    void add_rule(const char* tag, std::u16string_view from, char16_t to)
    {
        driver.rules->by_tag[tag] = {glyphs_of(from), glyph_of(to, sans)};
    }

    testing::Matcher<FoundGlyph> is_glyph(char16_t c, const FontKey& font, bool vertical_variant)
    {
        // Without the test for 0, a character missing from the font would match a failed lookup.
        return testing::FieldsAre(testing::AllOf(glyph_of(c, font), testing::Ne(0)), vertical_variant);
    }

    RuleDriver driver;
};

TEST_F(Lookup, AGlyphThatIsSharedWithACjkVariantDoesNotCount)
{
    const ScratchDirectory scratch;
    const FontKey font{
        fonts.register_font(scratch.write("font", font_with_one_glyph_for(u'一', u'弌', 36)), 0), 10};
    // 一 shares glyph 36 with its variant 弌 and so counts as not found. 业 lies in the same range
    // but is not a variant of either, so its 36 is accepted.
    EXPECT_EQ(get_glyph_index(fonts, u'一', font, {}).index, 0u);
    EXPECT_EQ(get_glyph_index(fonts, u'业', font, {}).index, 36u);
    // One character is kept for each glyph, here the last of the range.
    EXPECT_THAT(fonts.glyph_to_char_map(font), ElementsAre(testing::Pair(36, u'弌')));
    EXPECT_THAT(get_glyph_index(fonts, u'一', cjk, {}), is_glyph(u'一', cjk, false));
    EXPECT_FALSE(fonts.has_distinct_glyph(u'一', serif));
    EXPECT_TRUE(fonts.has_distinct_glyph(u'あ', serif));
}

TEST_F(Lookup, VerticalTextNeedsAFormOrADistinctSubstitute)
{
    const GlyphQuery vertical{.vertical = true}, unchecked{.vertical = true, .skip_compare = true};
    EXPECT_THAT(get_glyph_index(fonts, u'（', cjk, vertical), is_glyph(u'︵', cjk, true));
    EXPECT_EQ(glyph_for_char(fonts, u'︵', cjk.name, {.skip_compare = true}), glyph_of(u'︵', cjk));
    EXPECT_EQ(glyph_for_char(fonts, u'︵', cjk.name, {}), 0u);
    // There is no vertical form of A and no rule for it yet, so even the unchecked query finds
    // nothing.
    EXPECT_EQ(get_glyph_index(fonts, u'A', sans, unchecked).index, 0u);

    add_rule("vrt2", u"(", u'^');
    EXPECT_THAT(get_glyph_index(fonts, u'(', sans, vertical), is_glyph(u'^', sans, true));
    // Both rules now exist, and vert goes before vrt2.
    add_rule("vert", u"(", u'~');
    EXPECT_THAT(get_glyph_index(fonts, u'(', sans, vertical), is_glyph(u'~', sans, true));
    // The Greek Alpha looks like A, so the comparison rejects it. With skip_compare it is
    // returned, though not marked as a vertical variant.
    add_rule("valt", u"A", u'\u0391');
    EXPECT_EQ(get_glyph_index(fonts, u'A', sans, vertical).index, 0u);
    EXPECT_THAT(get_glyph_index(fonts, u'A', sans, unchecked), is_glyph(u'\u0391', sans, false));
}

TEST_F(Lookup, GlyphsWithoutInkLookLikeEachOtherOnly)
{
    EXPECT_TRUE(glyphs_look_alike(fonts, sans.name, glyph_of(u' ', sans), glyph_of(u'\u2003', sans)));
    EXPECT_FALSE(glyphs_look_alike(fonts, sans.name, glyph_of(u' ', sans), glyph_of(u'.', sans)));
}

TEST_F(Lookup, AnArabicFormBecomesItsLetterUnderAFeature)
{
    // U+FE91 is the initial form of U+0628 and gives way to that letter, while the ligature U+FEFB
    // stands for two letters and keeps its own glyph.
    EXPECT_THAT(get_glyph_index(fonts, 0xFE91, sans, {}), is_glyph(0x0628, sans, false));
    EXPECT_THAT(get_glyph_index(fonts, 0xFEFB, sans, {}), is_glyph(0xFEFB, sans, false));
    add_rule("init", u"\u0628", u'i');
    EXPECT_EQ(glyph_for_char(fonts, 0xFE91, sans.name, {.vertical = true}), glyph_of(u'i', sans));
    // U+FE90 is the final form of the same letter. No rule covers that form, so the plain letter
    // is used.
    EXPECT_EQ(text_to_glyph_run(fonts, u"\uFE91\uFE90", sans, {}).glyphs, glyphs_of(u"i\u0628"));
    fonts.use_presentation_forms = false;
    EXPECT_THAT(get_glyph_index(fonts, 0xFE91, sans, {}), is_glyph(0xFE91, sans, false));
}

TEST_F(Lookup, AMissingArabicLetterGivesWayToItsDecomposition)
{
    const ScratchDirectory scratch;
    const FontKey only_yeh{fonts.register_font(scratch.write("font", bitmap_font("ISO10646")), 0), 10};
    // U+0626 decomposes into yeh and a hamza, and yeh is glyph 1. U+0624 is built on waw, which
    // this font lacks.
    EXPECT_EQ(glyph_for_char(fonts, 0x0626, only_yeh.name, {}), 1u);
    EXPECT_EQ(glyph_for_char(fonts, 0x0624, only_yeh.name, {}), 0u);
}

TEST_F(Lookup, ADriverMustAgreeWithTheCharacterMap)
{
    // The driver now passes the character through unchanged, which disagrees with the font's own
    // map. The serif face has no driver attached and still works.
    driver.rules->claims_to_map = true;
    EXPECT_EQ(thrown_by<std::u16string>([&] { get_glyph_index(fonts, u'a', sans, {}); }),
              u"error in font : DejaVuSans.ttf.0 problem while retrieving glyph of a");
    EXPECT_NE(get_glyph_index(fonts, u'a', serif, {}).index, 0u);
}

TEST_F(Lookup, RunsRepeatSpacesAndShowLigaturesTheReversedText)
{
    // Ligatures are looked for in the reversed text, so the rule for "fi" is written as "if".
    add_rule("liga", u"if", u'ﬁ');
    // The driver was attached at 10 points and also serves this size.
    const FontKey larger{sans.name, 12};
    EXPECT_EQ(text_to_glyph_run(fonts, u"fi x", larger, {.space_repeat = 3}).glyphs, glyphs_of(u"fi   x"));
    // A repeat of 0 still leaves one space.
    EXPECT_EQ(text_to_glyph_run(fonts, u"fi x", larger, {.ligatures = true, .space_repeat = 0}).glyphs,
              glyphs_of(u"ﬁ x"));
    EXPECT_THAT(text_to_glyph_run(fonts, u"", sans, {.ligatures = true}).glyphs, IsEmpty());
    EXPECT_THAT(thrown_by<const char*>([&] { text_to_glyph_run(fonts, u"a", sans, {.layout_code = 173}); }),
                HasSubstr("Default GlyphLayoutEngine is not implementing the glyph layout."));
}

}  // namespace
}  // namespace common::test

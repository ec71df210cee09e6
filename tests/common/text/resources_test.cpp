/*
 * Checks how text resources are found, read and kept: registered directories lead to files, a file
 * source delivers their bytes, and line-based readers fill the Unihan, Chinese and Japanese
 * tables. The input is mostly small files written into a scratch directory. Directory
 * registrations and the shared tables last for the whole process, so a test either uses a name and
 * tables of its own or runs its body in a fresh process, where it controls the order of failures,
 * new files and the first successful read.
 */
#include "common/text/resources/chinese_scripts.h"
#include "common/text/resources/file_source.h"
#include "common/text/resources/japanese_kanji.h"
#include "common/text/resources/registry.h"
#include "common/text/resources/unihan_variants.h"
#include "common/text/unicode/language_charsets.h"
#include "common/text/unicode/normalisation.h"
#include "tests/common/text/support.h"

namespace common::test {
namespace {

using Source = boost::iostreams::easy_file_source<char>;
using Chinese = SimplifiedVsTraditionalChinese;
using testing::Pair;
using testing::UnorderedElementsAre;

TEST(Registry, KeepsTheFirstRegistrationAndPrefersTheProjectsOwnResources)
{
    const ScratchDirectory root;
    // The random directory name serves as the project name, so these registrations cannot meet
    // those of other tests in this process.
    const std::string name = root.path.filename().string();
    for (const auto look_up : {get_project_root_directory, get_resource_directory, get_test_data_directory,
                               get_test_results_directory}) {
        EXPECT_EQ(thrown_by([&] { look_up(name); }),
                  "The roor directory of the project " + name + " , has not been initialized");
    }

    register_project_directories(name, root.path, "");
    register_project_directories(name, "other", "other");
    register_project_directories(name + "2", "root", "results");
    EXPECT_EQ(get_test_data_directory(name), root.path / "test_datas");
    EXPECT_EQ(get_test_results_directory(name), root.path / "test_results");
    EXPECT_EQ(get_test_results_directory(name + "2"), "results/test_results");

    EXPECT_EQ(
        thrown_by([&] { get_resource_directory(name); }),
        "The resource directory of the project " + name + " was not found in location " + root.path.string());
    // Once the second entry is written both exist, and the one named after the project wins. Mere
    // existence counts, as these are plain files and not directories.
    for (const std::string& entry : {std::string("resources"), name + "_resources"}) {
        const fs::path file = root.write(entry, "");
        EXPECT_EQ(get_resource_directory(name), file);
    }
}

// The loop ends on a read of 0, so the source must signal its end that way; the -1 usual among
// Boost sources would count as more data.
std::string read_in_blocks(Source source, int block_size)
{
    std::string bytes, block(block_size, 0);
    while (const std::streamsize n = source.read(block.data(), block_size)) bytes.append(block, 0, n);
    return bytes;
}

TEST(FileSource, TextModeFoldsLineEndsWhereverAReadStops)
{
    const ScratchDirectory scratch;
    // A CR goes only when an LF follows directly: CR CR LF becomes CR LF, and the lone CRs before
    // z and at the end stay.
    const std::string bytes = "\xEF\xBB\xBFx\r\n\r\r\ny\rz\r\n\r";
    const fs::path file = scratch.write("é.txt", bytes);
    // The file has 15 bytes, so the sizes run from single bytes to the whole file, and some of
    // them part a CR from its LF.
    for (int block_size = 1; block_size < 16; ++block_size) {
        EXPECT_EQ(read_in_blocks(Source(file), block_size), "\xEF\xBB\xBFx\n\r\ny\rz\n\r") << block_size;
    }
    auto original = std::make_unique<Source>(file, std::ios::in | std::ios::binary);
    const Source copy = *original;
    original.reset();
    EXPECT_EQ(read_in_blocks(copy, 4), bytes);
}

TEST(FileSource, ReportsWritingMissingFilesAndReadErrors)
{
    const ScratchDirectory scratch;
    EXPECT_STREQ(
        thrown_by<const char*>([&] { Source(scratch.write("a", "a"), std::ios::in | std::ios::out); }),
        "ifstream can not be used to write files, please use ofstream instead.");
    // This opens, but nothing is mapped at its start.
    EXPECT_EQ(thrown_by([] { UnihanVariantTable{"/proc/self/mem"}; }),
              "error while reading file: /proc/self/mem");

    // Boost remembers the path of the first initial_path call, so it is called before the
    // directory changes. The relative name is sought from there, and the file "a" in the scratch
    // directory is not found.
    const fs::path start = fs::initial_path();
    fs::current_path(scratch.path);
    EXPECT_EQ(thrown_by([] { Source("a"); }),
              "creation of easy_file_sink failed for file: " + (start / "a").string());
    fs::current_path(start);
}

TEST(Unihan, OnlyWellFormedZVariantsOfTheBasicPlaneCount)
{
    const ScratchDirectory scratch;
    // The rows for 5000 to 5006 each have one flaw: a comment sign, another field, no value, bad
    // digits, a variant above FFFF, a key above FFFF that must not be cut down to 5005, or a byte
    // order mark past the file's start. The last row counts though it has no line end.
    const UnihanVariantTable table(scratch.write("variants",
                                                 "\xEF\xBB\xBFU+4E0E\tkZVariant\tU+8207<kLau U+4E01\r\n"
                                                 "U+8207\tkZVariant\tU+4E0E\n"
                                                 "#U+5000\tkZVariant\tU+4E00\n"
                                                 "U+5001\tkSemanticVariant\tU+4E00\n"
                                                 "U+5002\tkZVariant\n"
                                                 "U+5003\tkZVariant\tU+xyz\n"
                                                 "U+5004\tkZVariant\tU+24E00\n"
                                                 "U+25005\tkZVariant\tU+4E00\n"
                                                 "\xEF\xBB\xBFU+5006\tkZVariant\tU+4E00\n"
                                                 "U+5007\tkZVariant\tU+4E00"));
    EXPECT_EQ(table.stored_variant(0x4E0E), 0x8207);
    // Rows 4E0E and 8207 name each other. variant_of settles both on 4E0E instead of swapping
    // them, while stored_variant shows the row as read.
    EXPECT_EQ(table.variant_of(0x4E0E), 0x4E0E);
    EXPECT_EQ(table.variant_of(0x8207), 0x4E0E);
    for (char16_t c = 0x5000; c <= 0x5006; ++c) EXPECT_EQ(table.stored_variant(c), c);
    EXPECT_EQ(table.variant_of(0x5007), 0x4E00);
}

TEST(Unihan, NumbersAreReadAsAStreamReadsThem)
{
    const ScratchDirectory scratch;
    const UnihanVariantTable table(scratch.write("variants", "U+5000\tkZVariant\tU+ 4E00\n"
                                                             "U+5001\tkZVariant\tU+\t4E01\n"
                                                             "U+ 5002\tkZVariant\tU+4E02\n"
                                                             "U+5003\tkZVariant\tU+0x4E03\n"));
    // Blanks after U+ and a 0x prefix are accepted, as when a stream reads hexadecimal.
    for (char16_t c = 0x5000; c <= 0x5003; ++c) EXPECT_EQ(table.stored_variant(c), 0x4E00 + (c - 0x5000));
}

TEST(ChineseFiles, RecordPairsAndForgetSharedCharacters)
{
    const ScratchDirectory scratch;
    Chinese table;
    read_simplified_to_traditional(
        table, scratch.write("pairs", "// 注\nan\n12个⇒個,箇3业⇒業 \n丝⇒丝,絲万⇒萬\n与⇒與,"));
    read_both_simplified_and_traditional(table, scratch.write("both", "b\n业與\n"));
    // 个 keeps its last traditional form, 箇, while both forms lead back to it. 丝 is listed as its
    // own form, and nothing of that row is kept, not even 万.
    EXPECT_THAT(table.simplified_to_traditional,
                UnorderedElementsAre(Pair(u'个', u'箇'), Pair(u'与', u'與')));
    // A shared character loses only the entry under its own key: 业 is gone as a key above, yet 業
    // still leads to 业.
    EXPECT_THAT(table.traditional_to_simplified,
                UnorderedElementsAre(Pair(u'個', u'个'), Pair(u'箇', u'个'), Pair(u'業', u'业')));

    table = {};
    read_simplified_with_traditional_in_parentheses(table, scratch.write("third", "个 (個\t箇)丝"));
    // A character without parentheses after it is recorded with 0, as no traditional form was
    // given.
    EXPECT_THAT(table.simplified_to_traditional, UnorderedElementsAre(Pair(u'个', u'箇'), Pair(u'丝', 0)));
    EXPECT_THAT(table.traditional_to_simplified,
                UnorderedElementsAre(Pair(u'個', u'个'), Pair(u'箇', u'个')));
}

TEST(ChineseFiles, ErrorsNameTheirLine)
{
    const struct {
        void (*read)(Chinese&, const fs::path&);
        std::string line, message;
    } cases[] = {
        {read_simplified_to_traditional, "个⇒個 业⇒業", "wrong space or tab found"},
        {read_simplified_to_traditional, "个⇒业⇒業", "not expecting simplified chinese char"},
        {read_simplified_to_traditional, "1⇒個", "expecting simplified chinese char but got something else"},
        {read_simplified_to_traditional, "个⇒個箇", "expecting simplified chinese char, no => found"},
        {read_simplified_to_traditional, "个⇒X", "expecting traditional char"},
        {read_both_simplified_and_traditional, "一\t二", "wrong space or tab found"},
        {read_both_simplified_and_traditional, "一2", "expecting chinese char"},
        {read_simplified_with_traditional_in_parentheses, "个((", "wrong ( found"},
        {read_simplified_with_traditional_in_parentheses, "个)", "wrong ) found"},
    };
    const ScratchDirectory scratch;
    for (const auto& bad : cases) {
        Chinese table;
        // Lines are counted from 0, so the bad third line is reported as 2.
        EXPECT_EQ(thrown_by([&] { bad.read(table, scratch.write("file", "// 注\n\n" + bad.line)); }),
                  "error line: 2\n" + bad.message);
    }
}

TEST(SharedTables, TheJapaneseListIsKeptOnceItHasBeenRead)
{
    in_fresh_process([] {
        const ScratchDirectory scratch;
        // A failed search is not remembered, so the next call searches again. Once the list is
        // read the directories no longer matter, as the empty lists below show.
        EXPECT_THAT(thrown_by([&] { is_japanese_kanji(u'亜', {scratch.path}); }),
                    HasSubstr("error while searching"));
        // Of this file only 亜 enters the list: the first line is a comment, and Latin, kana and
        // U+3400 are passed over.
        scratch.write("japanese_kanji_from_rosetta.txt", "// 一\nLatin (-) 亜ア\u3400\n");
        EXPECT_TRUE(is_japanese_kanji(u'亜', {"nowhere", scratch.path}));
        EXPECT_FALSE(is_japanese_kanji(u'ア', {}));
        for (const char16_t c : std::u16string(u"亜ア①→。a")) {
            EXPECT_TRUE(is_char_in_language_charset(c, Language::japanese, {}));
        }
        for (const char16_t c : {u'一', u'\u3400'}) EXPECT_FALSE(is_japanese_charset_char(c, {}));
    });
}

TEST(SharedTables, AHalfReadChineseTableIsNotPublished)
{
    in_fresh_process([] {
        const ScratchDirectory root;
        register_project_directories("common", root.path, "");
        root.write("resources/simplified_to_tradtional.txt", "万⇒萬");
        root.write("resources/both_simplified_and_tradtional.txt", "?");
        // The first file was read before the second failed. If its 万 had been kept, 万 would be
        // missing from the first filtered result below, as 个 is.
        EXPECT_EQ(thrown_by([] { is_simplified_chinese_char(u'万'); }),
                  "error line: 0\nexpecting chinese char");

        root.write("resources/simplified_to_tradtional.txt", "个⇒個后⇒後");
        root.write("resources/both_simplified_and_tradtional.txt", "后");
        const auto those = [](auto test) {
            std::u16string text = u"万个個后\u6085\u9332あa";
            std::erase_if(text, std::not_fn(test));
            return text;
        };
        const auto charset = [](Language language) {
            return [=](char16_t c) { return is_char_in_language_charset(c, language, {}); };
        };
        EXPECT_EQ(those(is_outside_cjk_scripts), u"万后\u6085\u9332a");
        EXPECT_EQ(those(charset(Language::simplified_chinese)), u"万个后\u9332a");
        EXPECT_EQ(those(charset(Language::traditional_chinese)), u"万個后\u6085a");
    });
}

TEST(Normalisation, WorksOnceUnihanCanBeFound)
{
    in_fresh_process([] {
        EXPECT_THAT(thrown_by([] { normalize_with_variants(u""); }), HasSubstr("has not been initialized"));
        const ScratchDirectory root;
        register_project_directories("common", root.path, "");
        // The directory must exist, or the registry itself would throw; this way the failure comes
        // from the missing file.
        fs::create_directory(root.path / "resources");
        EXPECT_THAT(thrown_by([] { normalize_char_with_variants(u'a'); }),
                    testing::EndsWith("additional_resources/Unihan_Variants.txt"));
        fs::copy_file(UNIHAN_VARIANTS, root.path / "resources/Unihan_Variants.txt");

        // Three middle dots in a row stay dots in the middle, but four become full stops.
        const std::pair<std::u16string, std::u16string> cases[] = {{u"a\tb\n", u"a b"},
                                                                   {u"⑴⑹⒁⒇…", u"(1)(6)(14)(20)..."},
                                                                   {u"・・・a・・・・", u"···a...."},
                                                                   {u"Ａ︵︱＊", u"A(-＊"},
                                                                   {u"\u39B3\u363D", u"\u363D\u363D"},
                                                                   {u"\uFEFB\u06F1", u"\u0644\u0627\u0661"}};
        for (const auto& [text, normal] : cases) EXPECT_EQ(normalize_with_variants(text), normal);
        // A single result character cannot hold three full stops, so here … stays whole.
        EXPECT_EQ(normalize_char_with_variants(u'︙'), u'…');
        EXPECT_THROW(normalize_with_variants(u"\uFB50"), const char*);
    });
}

}  // namespace
}  // namespace common::test

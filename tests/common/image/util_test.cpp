/*
 * Checks the helpers for random numbers, UTF-8 text and file lookup. Random sequences and error
 * messages are compared with fixed values, so changing either one breaks these tests. The file
 * tests share a fixture that gives each of them its own temporary directory tree, and they add
 * files step by step, so the order of the steps inside a test matters.
 */
#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/image/util/file_search.h"
#include "common/image/util/random.h"
#include "tests/common/image/images.h"
#include "tests/support/allocation_probe.h"

namespace common::test {
namespace {

TEST(RandomGenerator, GivesItsKnownSequences)
{
    RandomGenerator zero, one(1), counting(1), coin;
    // The first two ranges share their width and last argument, so their draws differ by exactly
    // 10. A default range yields 0.
    RandomRange range(10, 1010, 5), weights(0, 1000, 5), nothing;
    for (const int draw : {0, 21468, 9988, 22117, 3498}) EXPECT_EQ(zero.draw(), draw);
    for (const int draw : {16838, 5758, 10113, 17515, 31051}) EXPECT_EQ(counting.draw(), draw);
    for (const int draw : {647, 459, 616}) EXPECT_EQ(range.draw(), draw);
    for (const int draw : {637, 449, 606}) EXPECT_EQ(weights.draw(), draw);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nothing.draw(), 0);
    for (const bool heads : {true, true, false}) EXPECT_EQ(coin.chance(0.5f), heads);
    // Each call works on a copy of one, so all start from the same state. draw30 joins two draws:
    // 16838 * 32768 + 5758 = 551753342.
    EXPECT_EQ(RandomGenerator(one).draw30(), 551753342);
    EXPECT_EQ(RandomGenerator(one).draw_below(1000), 342);
    // Up to an upper bound of 32767 one draw is enough, 16838 % 1000 = 838. From 32768 on the
    // joined draw is used, and 551753342 % 1000 = 342, although the width is the same.
    EXPECT_EQ(RandomGenerator(one).draw_between(31767, 32767), 31767 + 838);
    EXPECT_EQ(RandomGenerator(one).draw_between(31768, 32768), 31768 + 342);
    EXPECT_THAT(thrown_by([&] { one.draw_below(0); }), HasSubstr("draw_below"));
    EXPECT_THAT(thrown_by([&] { one.draw_between(3, 3); }), HasSubstr("draw_between"));
    EXPECT_THAT(thrown_by([&] { RandomRange(3, 2, 0).draw(); }), HasSubstr("RandomRange"));
}

TEST(Utf8, DecodesAndEncodesSixteenBitUnits)
{
    // 0xD800 is half of a surrogate pair; it is converted by itself, as three bytes, in both
    // directions.
    const std::u16string units = {u'A', 0xE9, 0x20AC, 0xD800};
    const std::string bytes = "A\xC3\xA9\xE2\x82\xAC\xED\xA0\x80";
    EXPECT_EQ(utf8_to_wstring(bytes), units);
    // A zero unit is left out of the encoded text.
    EXPECT_EQ(to_utf8_string(units + u'\0' + u'B'), bytes + 'B');
    // A lead byte 0xF0 takes the next three bytes with it, whatever they are, and becomes one
    // U+FFFD; so xyz disappears, while the ! after it survives.
    EXPECT_EQ(utf8_to_wstring("\xF0\x9F\x98\x80\xF0xyz!\xF0"), u"\uFFFD\uFFFD!\uFFFD");

    const auto* text = reinterpret_cast<const uint8_t*>(bytes.c_str());
    // Any of the three bytes of a character leads to the whole character.
    for (const int i : {3, 4, 5}) EXPECT_EQ(utf8_unit_at(text + i), 0x20AC);
    EXPECT_EQ(utf8_to_code_point(text + 1, text + 3), 0xE9);
    EXPECT_THAT(thrown_by([&] { utf8_to_code_point(text + 1, text + 2); }), HasSubstr("not proper utf-8"));
    EXPECT_THAT(thrown_by([&] { utf8_to_code_point(text, text); }), HasSubstr("string is empty"));
    uint8_t out[4] = {9, 9, 9, 9};
    encode_utf8_unit(0xE9, out);
    // A terminating zero follows the two encoded bytes, so the buffer needs room for it; the
    // fourth byte is untouched.
    EXPECT_THAT(out, ElementsAre(0xC3, 0xA9, 0, 9));
}

TEST(Utf8, RefusesMalformedTextButTestsOnlyStructure)
{
    const std::pair<std::string, bool> cases[] = {{"\xC0\x80", true},   {"\xE0\x80\x80", true},
                                                  {"\x80", false},      {"\xC3", false},
                                                  {"\xE2\x82z", false}, {"\xF8", false}};
    for (const auto& c : cases) {
        // Decoding appends to out, and what came before the fault stays there: a is kept and b is
        // added. The flag in each case is for is_valid_utf8, which accepts overlong forms that
        // decoding refuses.
        std::u16string out = u"a";
        EXPECT_EQ(thrown_by([&] { decode_utf8("b" + c.first, out); }),
                  "string: The string you want to decode does not fit with utf8 norm");
        EXPECT_EQ(out, u"ab");
        EXPECT_EQ(is_valid_utf8(c.first.c_str()), c.second);
    }
    EXPECT_TRUE(is_valid_utf8("\xF4\x90\x80\x80") && is_valid_utf8("") && !is_valid_utf8("\xBF"));
}

TEST(Utf8, ConsumesOnlyAWholeByteOrderMark)
{
    std::stringstream marked;
    write_utf8_bom(marked);
    marked << "\xFE\xFFx";
    // The order matters, because a match moves the stream past the mark, while the failed check in
    // the middle must leave it where it was.
    EXPECT_TRUE(has_utf8_bom(marked) && !has_utf16_bom(marked, true) && has_utf16_bom(marked, false));
    EXPECT_EQ(marked.get(), 'x');
    // The second text ends inside the mark, so the check also has to undo the end-of-stream state
    // for getline to work.
    for (const std::string text : {"\xEF\xBBx", "\xEF"}) {
        std::istringstream stream(text);
        std::string line;
        EXPECT_FALSE(has_utf8_bom(stream));
        std::getline(stream, line);
        EXPECT_EQ(line, text);
    }
}

TEST(Paths, LeaveNothingAllocated)
{
    // The probe must exist before the conversions, so that the blocks they allocate are counted.
    const talmir::test::AllocationProbe probe;
    EXPECT_EQ(path_to_utf8(path_from_utf8("/a/rather/long/caf\xC3\xA9")), "/a/rather/long/caf\xC3\xA9");
    EXPECT_EQ(probe.live_blocks(), 0);
}

class FileSearch : public testing::Test {
protected:
    FileSearch() { create_directories_locked(start); }
    ~FileSearch() override { remove_all(root); }

    Path touch(const Path& name) const
    {
        create_directories_locked((root / name).parent_path());
        std::ofstream((root / name).string());
        return root / name;
    }

    // Members are initialised in the order of declaration, so root has to stand before start,
    // which is built from it.
    const Path root = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    const Path start = root / "a/b";
};

TEST_F(FileSearch, WalksUpToTheNearestSign)
{
    EXPECT_EQ(thrown_by([&] { find_project_root("x", start); }), "string: error, could not find root of x");
    EXPECT_EQ(thrown_by([&] { search_file_upwards("tarnwick.root", start); }),
              "string: error in search_file_upwards : file not found \nFile = tarnwick.root search path = " +
                  start.string());
    EXPECT_EQ(thrown_by([&] { find_root_marker_file(start); }), "error, could not find root of common");
    // An absolute walk would always end at /bin.
    EXPECT_EQ(thrown_by([] { get_compile_dir("no/such/place"); }),
              "error in get_compile_dir, directory not found");
    // Each new file outranks the earlier ones. A file under rootfs is found first; then the marker
    // makes its own directory the root, even though root / "x" does not exist; then an existing
    // tarnwick/x wins.
    const Path in_rootfs = touch("rootfs/x");
    EXPECT_EQ(find_project_root("x", start), in_rootfs);
    const Path marker = touch("tarnwick.root");
    EXPECT_EQ(find_root_marker_file(start), marker);
    EXPECT_EQ(find_project_root("x", start), root / "x");
    const Path in_project = touch("tarnwick/x");
    EXPECT_EQ(find_project_root("x", start), in_project);
    touch("a/additional_resources");
    EXPECT_EQ(get_compile_dir(start), root / "a");
    EXPECT_TRUE(exists(get_module_directory() / "test_image"));
}

TEST_F(FileSearch, TriesBothNamesInEachDirectory)
{
    const Path directories[] = {root / "a", start}, text = touch("a/b/n.txt"), data = touch("a/n.dat");
    EXPECT_EQ(search_file_in_search_path("n.txt", directories), text);
    // Both names are tried in one directory before the next, so n.dat in a comes before n.txt in
    // a/b.
    EXPECT_EQ(search_file_in_search_path("n.txt", directories, ".dat"), data);
    EXPECT_EQ(search_file_in_search_path(root / "a/n.txt", {}, ".dat"), data);
    EXPECT_EQ(thrown_by([&] {
                  search_file_in_search_path("m.txt", {&start, 1}, ".dat");
              }),
              "string: error while searching for file in search path \nFile = m.txt search path = " +
                  start.string() + " \nnote that the filename m.dat was also searched.");
}

TEST_F(FileSearch, NamesAndOpensFiles)
{
    EXPECT_EQ(uniquify_file_name(root / "p.png"), root / "p.png");
    EXPECT_EQ(uniquify_file_name(touch("b")), root / "b.1");
    // The number goes before the extension, and numbers already taken are skipped.
    touch("p.1.png");
    EXPECT_EQ(uniquify_file_name(touch("p.png")), root / "p.2.png");
    std::FILE* file = open_file_wide(utf8_to_wstring(touch("caf\xC3\xA9").string()), "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

TEST_F(FileSearch, CreatesDirectoriesFromManyThreadsAndExplainsFailure)
{
    {
        // The threads join at the end of this block, before the directory is checked.
        std::jthread threads[4];
        for (auto& thread : threads) {
            thread = std::jthread([&] { create_directories_locked(start / "c/d/e/"); });
        }
    }
    EXPECT_TRUE(is_directory(start / "c/d/e"));
    // A regular file stands where a directory is needed. The message names the path asked for and
    // then the first directory that could not be made.
    const std::string blocked = (touch("file") / "u").string();
    EXPECT_THAT(thrown_by([&] { create_directories_locked(blocked + "/v"); }),
                testing::StartsWith("string: while creating: \"" + blocked +
                                    "/v\"\nerror while creating directory " + blocked + '\n'));
}

}  // namespace
}  // namespace common::test

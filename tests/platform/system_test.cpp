/*
 * Checks the path of the running executable, the host's name and the opening of files against what
 * the system itself reports.
 */
#include "platform/system.h"

#include <gmock/gmock.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

TEST(System, KnowsTheExecutableAndTheHost)
{
    EXPECT_THAT(executable_path(), testing::MatchesRegex("/.*/test_platform"));
    utsname names;
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(host_name(), names.nodename);
}

TEST(System, NamesAnExecutableOnALongPathInFull)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("talmir-" + std::to_string(getpid()));
    // Each name stays below the usual limit of 255 characters, while the whole path exceeds 450.
    const fs::path directory = root / std::string(150, 'a') / std::string(150, 'b') / std::string(150, 'c');
    fs::create_directories(directory);
    fs::copy_file(executable_path(), directory / "test_platform");
    // The filter keeps the copy from running this test again and copying itself without end.
    const std::string check = '"' + (directory / "test_platform").string() +
                              "\" --gtest_filter=System.KnowsTheExecutableAndTheHost";
    EXPECT_EQ(std::system((check + " >/dev/null").c_str()), 0) << "a path of " << directory.string().size();
    fs::remove_all(root);
}

TEST(System, OpensOnlyFiles)
{
    std::FILE* file = open_file(executable_path(), "rb");
    ASSERT_NE(file, nullptr);
    // The first byte of an ELF file.
    EXPECT_EQ(std::fgetc(file), 0x7F);
    std::fclose(file);
    EXPECT_EQ(open_file(executable_path() + ".missing", "rb"), nullptr);
    // On Linux, fopen can open a directory for reading, so open_file has to refuse it itself.
    EXPECT_EQ(open_file("/", "r"), nullptr);
}

}  // namespace
}  // namespace platform

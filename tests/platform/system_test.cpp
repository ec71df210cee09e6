#include "platform/system.h"

#include <gmock/gmock.h>
#include <sys/utsname.h>

namespace platform {
namespace {

TEST(System, KnowsTheExecutableAndTheHost)
{
    EXPECT_THAT(executable_path(), testing::MatchesRegex("/.*/test_platform"));
    utsname names;
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(host_name(), names.nodename);
}

TEST(System, OpensOnlyFiles)
{
    std::FILE* file = open_file(executable_path(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fgetc(file), 0x7F);
    std::fclose(file);
    EXPECT_EQ(open_file(executable_path() + ".missing", "rb"), nullptr);
    EXPECT_EQ(open_file("/", "r"), nullptr);
}

}  // namespace
}  // namespace platform

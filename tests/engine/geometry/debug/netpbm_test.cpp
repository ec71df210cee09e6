/*
 * Writes tiny pictures to a temporary file and compares the whole file, header included, with the
 * expected text. Samples are letters or digits, so a skipped or padding byte shows up directly.
 */
#include "engine/geometry/debug/netpbm.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace talmir::test {
namespace {

const uint8_t samples[] = "abcdefgh";

/// The contents of the file that `write(path)` makes.
template <class Write>
std::string written_by(Write write)
{
    // The process number keeps test processes that run at the same time from sharing a file.
    const std::string path = testing::TempDir() + "talmir-netpbm-" + std::to_string(getpid());
    EXPECT_EQ(write(path.c_str()), 0);
    std::ifstream file(path, std::ios::binary);
    const std::string contents(std::istreambuf_iterator<char>(file), {});
    std::remove(path.c_str());
    return contents;
}

TEST(Netpbm, FilesHoldAHeaderAndRowsWithoutPadding)
{
    EXPECT_EQ(written_by([](const char* path) {
                  // Two rows of three samples lie four bytes apart, so `d` and `h` are padding and
                  // must not be written. The header gives the width before the height.
                  return write_pgm(path, {samples, 2, 3, 4}, 72);
              }),
              "P5\n#resolution=72 \n3 2\n255\nabcefg");
    EXPECT_EQ(written_by([](const char* path) {
                  return write_ppm(path, {samples, 1, 2, 6}, 300);
              }),
              "P6\n#resolution=300 \n2 1\n255\nabcdef");

    // The reader fills one pixel with the digit of its flag. The expected text shows flag 0 for
    // the first row and 1 for the later ones.
    const RgbRowReader flags = [](void*, int32_t flag, uint8_t* row) {
        std::fill_n(row, 3, '0' + flag);
        return 0;
    };
    EXPECT_EQ(
        written_by([&](const char* path) { return write_ppm_from_lines(path, flags, nullptr, 1, 3, 96); }),
        "P6\n#resolution=96 \n1 3\n255\n000111111");
    EXPECT_EQ(
        written_by([&](const char* path) { return write_ppm_from_lines(path, flags, nullptr, 1, 0, 96); }),
        "P6\n#resolution=96 \n1 0\n255\n");
}

TEST(Netpbm, AFileThatCannotBeOpenedOrFilledIsAFailure)
{
    EXPECT_EQ(write_pgm("", {samples, 2, 3, 4}, 72), -1);
    // This device opens normally but refuses the data. A short file held in a buffer meets that
    // error only when it is flushed or closed, so that result has to count as well.
    EXPECT_EQ(write_pgm("/dev/full", {samples, 2, 3, 4}, 72), -1);
}

}  // namespace
}  // namespace talmir::test

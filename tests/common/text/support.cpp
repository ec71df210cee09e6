/*
 * Gives the text tests their surroundings: bodies run in a fresh process, files written to scratch
 * directories, and images built from or turned back into rows that can be compared.
 */
#include "tests/common/text/support.h"

#include <fstream>

namespace common::test {
namespace {

/// A child's failures are not printed, but what it writes to the standard error is shown when it fails.
[[noreturn]] void exit_with_verdict()
{
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i) std::cerr << result.GetTestPartResult(i);
    std::exit(result.Failed());
}

}  // namespace

// The threadsafe style starts the program again for this test, so changes that body makes in
// memory do not reach the parent, which judges by the exit code.
void in_fresh_process(const std::function<void()>& body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT((body(), exit_with_verdict()), testing::ExitedWithCode(0), "");
}

fs::path ScratchDirectory::write(const fs::path& name, const std::string& bytes) const
{
    const fs::path file = path / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file.string(), std::ios::binary) << bytes;
    return file;
}

BasicImage bitonal_image(const Drawing& drawing)
{
    const talmir::BitPlane bits = talmir::test::bitmap_from(drawing);
    const BasicImage view(bits.view());
    // The view borrows the pixels of bits, which ends here, so the result must own a copy; the
    // cast selects the constructor that takes an Image.
    return BasicImage(static_cast<const Image&>(view));
}

Drawing drawing_of(const Image& bitonal)
{
    return talmir::test::drawing_of(bitonal.bitmap());
}

BasicImage grey_image(const Values& rows)
{
    BasicImage image(
        ImageFormat{static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), ImageType::grey});
    generate_pixels(image, [&](int x, int y) { return rows[y][x]; });
    return image;
}

Values values_of(const Image& image)
{
    Values rows(image.height());
    // Appending relies on positions arriving left to right within a row.
    for_each_position(image.bounds(), [&](int x, int y) { rows[y].push_back(image.get_pixel(x, y)); });
    return rows;
}

}  // namespace common::test

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of
// Box2d.
void common::PrintTo(const Box2d& box, std::ostream* out)
{
    *out << "x " << box.min.x << ".." << box.max.x << ", y " << box.min.y << ".." << box.max.y;
}

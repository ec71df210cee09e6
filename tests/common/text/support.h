#pragma once

#include <gmock/gmock.h>

#include <boost/filesystem/operations.hpp>
#include <functional>

#include "common/image/basic_image.h"
#include "common/image/point.h"
#include "common/text/fonts/font_context.h"
#include "tests/support/pictures.h"

namespace common::test {

namespace fs = boost::filesystem;
using talmir::test::Drawing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The value of type `Error` that `action` throws. Another type escapes, and so fails the test.
template <class Error = std::string, class Action>
Error thrown_by(Action action)
{
    try {
        action();
    } catch (const Error& error) {
        return error;
    }
    throw std::logic_error("nothing was thrown");
}

/// Runs `body` in a new instance of this program, whose process-wide tables and fonts are all untouched.
void in_fresh_process(const std::function<void()>& body);

class ScratchDirectory {
public:
    ScratchDirectory() { fs::create_directory(path); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ~ScratchDirectory() { fs::remove_all(path); }

    /// Also creates the directories in `name`.
    fs::path write(const fs::path& name, const std::string& bytes) const;

    const fs::path path = fs::temp_directory_path() / fs::unique_path();
};

struct WithFonts : testing::Test {
    uint32_t glyph_of(char16_t c, const FontKey& font)
    {
        return FT_Get_Char_Index(fonts.get_face_handle(font), c);
    }

    SampleFromFontsExtractor fonts;
    const FontKey serif{fonts.register_font(SERIF_FONT, 0), 10};
    const FontKey sans{fonts.register_font(SANS_FONT, 0), 10};
    const FontKey cjk{fonts.register_font(CJK_FONT, 0), 10};
};

BasicImage bitonal_image(const Drawing& drawing);
Drawing drawing_of(const Image& bitonal);

using Values = std::vector<std::vector<int>>;

BasicImage grey_image(const Values& rows);
Values values_of(const Image& image);

}  // namespace common::test

namespace common {

void PrintTo(const Box2d& box, std::ostream* out);

}  // namespace common

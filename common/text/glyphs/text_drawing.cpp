#include "common/text/glyphs/text_drawing.h"

#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>

#include "common/image/conversions.h"
#include "common/image/ops/arithmetic.h"
#include "common/image/ops/paste.h"
#include "common/image/util/utf8.h"
#include "common/text/fonts/font_search.h"
#include "common/text/glyphs/glyph_lookup.h"
#include "common/text/glyphs/text_line.h"

namespace common {
namespace {

void paste_in_colour(Image& target, Image& label, Point2d position, uint32_t colour)
{
    if (target.type() == ImageType::bitonal) return copy_paste_image(target, label, position);
    to_grey_in_place(label);
    if (target.type() == ImageType::rgb) to_colour_in_place(label);
    replace_pixel_value(label, 0, colour);
    paste_image(target, label, position);
}

}  // namespace

void draw_text(Image& target, const std::string& text, Point2d position, uint32_t size, uint32_t colour,
               const Path& font_path)
{
    if (target.type() == ImageType::bits32) {
        throw std::string("error : can not draw text into a 32-bit image");
    }

    static boost::mutex mutex;
    const boost::lock_guard lock(mutex);
    static SampleFromFontsExtractor fonts;
    static const std::u16string font_name =
        fonts.register_font(font_path.empty() ? find_default_font() : font_path, 0);

    const FontKey font{font_name, size};
    const GlyphRun run = text_to_glyph_run(fonts, utf8_to_wstring(text), font, {.ligatures = true});
    if (const SharedImage label = render_glyph_run(fonts, run, font).image) {
        paste_in_colour(target, *label, position, colour);
    }
}

}  // namespace common

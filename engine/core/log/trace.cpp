/*
 * Writes bitmaps and text into the logger's trace stream. The bitmap writers differ in how they
 * test a pixel, and pass that test to one shared dump, which prints the frame and the grid and
 * then flushes. The text writer sends each unit through escaping first and encoding second, and
 * does not flush.
 */
#include "engine/core/log/trace.h"

#include "engine/core/raster/bits.h"

namespace talmir {
namespace {

constexpr size_t max_traced_units = 1024;

struct DumpStyle {
    const char* tag;
    const char* description;
    const char* first_indent;
};

template <class IsBlack>
int32_t dump(QimLogger& logger, const DumpStyle& style, Rect rect, IsBlack black)
{
    // Column digits count from the rectangle's left edge, while row numbers are those of the page:
    // a rectangle from column 5 still starts with 0.
    std::string legend;
    for (int i = 0; i < rect.width(); ++i) legend += static_cast<char>('0' + i % 10);

    std::ostream& out = logger.trace;
    out << '<' << style.tag << " Description=\"" << style.description << "\">\n"
        << style.first_indent << legend << '\n';
    for (int y = rect.y0; y < rect.y1; ++y) {
        out << (y < 10 ? "0" : "") << y << ' ';
        for (int x = rect.x0; x < rect.x1; ++x) out << (black(x, y) ? '*' : '.');
        out << '\n';
    }
    out << "   " << legend << "\n</" << style.tag << ">\n";
    return flush_trace(logger);
}

int32_t dump_bytes(QimLogger& logger, const char* description, const char* first_indent, ConstBitmap bitmap,
                   Rect rect)
{
    return dump(logger, {"LOG_BITMAP_BYTE", description, first_indent}, rect,
                [&](int x, int y) { return is_black(bitmap.row(y), x); });
}

}  // namespace

int32_t log_bitmap_bytes(QimLogger& logger, ConstBitmap bitmap)
{
    return dump_bytes(logger, "Print the QIM internal bitmap(per bit).", "   ", bitmap, bitmap.bounds());
}

int32_t log_bitmap_rect(QimLogger& logger, ConstBitmap bitmap, Rect rect)
{
    return dump_bytes(logger, "Print the rectangle inside the QIM internal bitmap(per bit).", "     ", bitmap,
                      rect);
}

int32_t bitmap_log(QimLogger& logger, const uint32_t* words, int rows, int width)
{
    const ptrdiff_t words_per_row = word_stride(width) / 4;
    return dump(logger, {"LOG_BITMAP", "QimLogger.bitmap_log()", "   "}, {0, width, 0, rows},
                [&](int x, int y) { return words[y * words_per_row + x / 32] << x % 32 >> 31; });
}

int32_t wide_to_utf8_stack(QimLogger& logger, std::u16string_view text)
{
    // The limit counts UTF-16 units, not bytes: 1024 ampersands pass and come out as 5120 bytes.
    if (text.size() > max_traced_units) return -1;
    // Empty text is written as "~", just like a lone 0x1F.
    for (char16_t unit : text.empty() ? u"~" : text) {
        if (unit == 0x01) unit = u'|';
        if (unit == 0x1F) unit = u'~';
        const std::string_view entity = xml_escape_char(unit);
        entity.empty() ? logger.trace << utf8_encode_unit(unit) : logger.trace << entity;
    }
    return 0;
}

std::string_view xml_escape_char(char16_t unit)
{
    return unit == u'&' ? "&amp;" : unit == u'<' ? "&lt;" : unit == u'>' ? "&gt;" : "";
}

std::string utf8_encode_unit(char16_t unit)
{
    const auto continuation = [](int bits) { return static_cast<char>(0x80 | (bits & 0x3F)); };
    if (unit < 0x80) return {static_cast<char>(unit)};
    if (unit < 0x800) return {static_cast<char>(0xC0 | unit >> 6), continuation(unit)};
    // 0x20AC gives E2 82 AC: the top four bits, then two groups of six.
    return {static_cast<char>(0xE0 | unit >> 12), continuation(unit >> 6), continuation(unit)};
}

int utf8_decode_unit(const char* text, char16_t& unit)
{
    const auto lead = static_cast<uint8_t>(text[0]);
    // The leading ones give the length: none for ASCII, two or three for longer sequences. A
    // single one marks a stray continuation byte, which is refused below.
    const int length = std::countl_one(lead);
    unit = lead & (0x7F >> length);
    if (length == 0) return 1;
    if (length != 2 && length != 3) return 0;
    for (int i = 1; i < length; ++i) {
        // The terminating zero fails this test too, so a cut-off sequence is never read past its
        // end.
        if ((text[i] & 0xC0) != 0x80) return 0;
        unit = static_cast<char16_t>(unit << 6 | (text[i] & 0x3F));
    }
    // C0 AF decodes to 0x2F, which fits in one byte, so it is refused as overlong. The unit has
    // been overwritten by then.
    return unit >= (length == 2 ? 0x80 : 0x800) ? length : 0;
}

}  // namespace talmir

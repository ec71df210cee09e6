#include <gmock/gmock.h>

#include "engine/core/log/loggers.h"
#include "engine/core/log/trace.h"
#include "tests/support/pictures.h"
#include "tests/support/refusals.h"

namespace talmir::test {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

int32_t collect(void* context, uint32_t, uint32_t, uint32_t, const char* text)
{
    static_cast<Texts*>(context)->push_back(text);
    return 7;
}

TEST(Log, RecordsAreFilteredAndTagged)
{
    const struct {
        uint32_t filter;
        int severity, verbose;
        Texts written;
    } cases[] = {
        {192, 192, 2, {"t"}},
        {192, 180, 1, {}},
        {192, 192, 3, {}},
        {160, 160, 1, {"t"}},
        {120, 120, 1, {"<TRACE>t</TRACE>\n"}},
        {120, 140, 1, {"t"}},
        {140, 160, 1, {"<INFO>t</INFO>\n"}},
        {140, 180, 1, {"<WARNING>t</WARNING>\n"}},
        {140, 192, 1, {"<ERROR OWNER=\"0x1800\" CODE=\"0\">t</ERROR>\n"}},
    };
    for (const auto& c : cases) {
        Texts texts;
        const logger_holder logger = QimLogger_from_functor_5(collect, &texts, c.filter, 0, 2).clone();
        EXPECT_EQ(log_message(logger.get(), 0, c.severity, 0, c.verbose, "t"), c.written.empty() ? 0 : 7);
        EXPECT_EQ(texts, c.written);
    }
}

TEST(Log, AReportNeedsNoLoggerAndNeverThrows)
{
    logger_holder log;
    EXPECT_EQ(report_error(nullptr, owner_engine, severity_error, 9), 0);
    EXPECT_EQ(report_error(&log, owner_engine, severity_error, 9), 0);
    const auto throwing = [](void*, uint32_t, uint32_t, uint32_t code) -> int32_t { throw code; };
    log = boost::make_shared<QimLogger_from_functor_4>(throwing, nullptr, severity_error, 0, 1);
    EXPECT_EQ(report_error(&log, owner_engine, severity_error, 9), -1);
}

TEST(Log, BadSettingsAreReportedAndChangeNothing)
{
    QimLoggerFomrString logger(severity_error, 0x10, 1);
    EXPECT_EQ(configure_logger(logger, 150, 1, 2), 0);
    EXPECT_EQ(configure_logger(logger, 160, 1, 4), 0);
    EXPECT_EQ(logger.get_text(),
              "owner : 6144, severity : 192, code : 1024Invalid parameters: severity filter."
              "owner : 6144, severity : 192, code : 1024Invalid parameters: verbose level.");
    EXPECT_EQ(logger.clone()->get_text(), "");

    logger.trace << "stale";
    EXPECT_EQ(configure_logger(logger, 160, 0, 3), 1);
    EXPECT_THAT((std::array{logger.severity_filter, logger.trace_flags, logger.verbose_level}),
                ElementsAre(160, 0x10, 3));
    EXPECT_EQ(logger.trace.str(), "");
}

TEST(Trace, BitmapsAreDumpedAsOneRecordEach)
{
    Texts texts;
    QimLogger_from_functor_5 logger(collect, &texts, severity_trace_block, 0, 1);
    const BitPlane bitmap = bitmap_from({"#..........#", ".##........."});
    const uint32_t words[] = {0x80000001, 0x40000000};
    EXPECT_EQ(log_bitmap_bytes(logger, bitmap), 7);
    log_bitmap_rect(logger, bitmap, {1, 4, 1, 2});
    bitmap_log(logger, words, 1, 34);
    logger.severity_filter = severity_info;
    EXPECT_EQ(log_bitmap_bytes(logger, bitmap), 0);

    EXPECT_EQ(logger.trace.str(), "");
    EXPECT_THAT(
        texts,
        ElementsAre(
            "<LOG_BITMAP_BYTE Description=\"Print the QIM internal bitmap(per bit).\">\n"
            "   012345678901\n00 *..........*\n01 .**.........\n   012345678901\n</LOG_BITMAP_BYTE>\n",
            "<LOG_BITMAP_BYTE Description=\"Print the rectangle inside the QIM internal bitmap(per bit).\">\n"
            "     012\n01 **.\n   012\n</LOG_BITMAP_BYTE>\n",
            "<LOG_BITMAP Description=\"QimLogger.bitmap_log()\">\n   0123456789012345678901234567890123\n"
            "00 *..............................*.*\n   0123456789012345678901234567890123\n</LOG_BITMAP>\n"));
}

TEST(Trace, ADumpIsWholeOrThrows)
{
    const BitPlane bitmap = BitPlane::filled(40, 40, 0xFF);
    const auto dumped_size = [&]() -> ptrdiff_t {
        try {
            QimLoggerFomrString logger(severity_trace, 0, 1);
            log_bitmap_bytes(logger, bitmap);
            return std::ssize(logger.get_text());
        } catch (const std::bad_alloc&) {
            return -1;
        }
    };
    const ptrdiff_t whole = dumped_size();
    for_each_refusal([&](Refusal& refusal) {
        const ptrdiff_t size = refusal.during(dumped_size);
        EXPECT_EQ(size, refusal.happened() ? -1 : whole);
    });
}

TEST(Trace, WideTextIsEscapedAndEncoded)
{
    QimLoggerFomrString logger(severity_trace, 0, 1);
    EXPECT_EQ(wide_to_utf8_stack(logger, u"a<&>\x01\x1F\u00E9\xD800"), 0);
    EXPECT_EQ(wide_to_utf8_stack(logger, u""), 0);
    EXPECT_EQ(wide_to_utf8_stack(logger, std::u16string(1025, u'x')), -1);
    EXPECT_EQ(logger.trace.str(), "a&lt;&amp;&gt;|~\xC3\xA9\xED\xA0\x80~");

    char16_t decoded;
    for (const char16_t unit : {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF}) {
        const std::string bytes = utf8_encode_unit(unit);
        EXPECT_EQ(utf8_decode_unit(bytes.c_str(), decoded), std::ssize(bytes));
        EXPECT_EQ(decoded, unit);
    }
    for (const char* malformed : {"\xC0\x80", "\xE0\x9F\xBF", "\x80", "\xE2\x82", "\xF0\x90\x80\x80"}) {
        EXPECT_EQ(utf8_decode_unit(malformed, decoded), 0);
    }
}

}  // namespace
}  // namespace talmir::test

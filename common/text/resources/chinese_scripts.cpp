#include "common/text/resources/chinese_scripts.h"

#include "common/image/util/file_search.h"
#include "common/text/resources/registry.h"
#include "common/text/resources/resource_lines.h"
#include "common/text/resources/shared_table.h"
#include "common/text/unicode/char_tests.h"

namespace common {
namespace {

using Table = SimplifiedVsTraditionalChinese;

constexpr char16_t arrow = 0x21D2;

bool is_comment_or_heading(std::string_view line)
{
    return starts_with_slashes(line) || ('a' <= line.front() && line.front() <= 'z');
}

constexpr LineFormat lines_with_headings{.trim_right = true, .is_comment = is_comment_or_heading};

bool is_blank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

void refuse_blank(const ResourceLine& line, char16_t c)
{
    if (is_blank(c)) line.fail("wrong space or tab found");
}

/// Parses one line of entries with arrows.
class ArrowEntries {
public:
    ArrowEntries(Table& table, const ResourceLine& line) : table_(table), line_(line) {}

    void parse()
    {
        const std::u16string& text = line_.text;
        for (size_t i = 0; i < text.size(); ++i) {
            refuse_blank(line_, text[i]);
            if (i + 1 < text.size() && text[i + 1] == arrow) {
                open_entry(text[i]);
            } else if (is_ascii_digit(text[i])) {
                continue;
            } else if (expects_traditional_) {
                take_traditional(text[i]);
            } else {
                take_comma(text[i]);
            }
        }
    }

private:
    void open_entry(char16_t c)
    {
        if (expects_traditional_) line_.fail("not expecting simplified chinese char");
        if (!is_cjk_ideograph(c)) line_.fail("expecting simplified chinese char but got something else");
        simplified_ = c;
        expects_traditional_ = true;
    }

    void take_comma(char16_t c)
    {
        if (c != u',') line_.fail("expecting simplified chinese char, no => found");
        expects_traditional_ = true;
    }

    void take_traditional(char16_t c)
    {
        if (c == arrow) return;
        if (!is_cjk_ideograph(c)) line_.fail("expecting traditional char");
        expects_traditional_ = false;
        if (met_identity_) return;
        met_identity_ = c == simplified_;
        if (met_identity_) {
            table_.record_shared(c);
        } else {
            table_.record_pair(simplified_, c);
        }
    }

    Table& table_;
    const ResourceLine& line_;
    char16_t simplified_ = 0;
    bool expects_traditional_ = false;
    bool met_identity_ = false;
};

void parse_parenthesised_entries(Table& table, const ResourceLine& line)
{
    char16_t simplified = 0;
    bool inside = false;
    for (const char16_t c : line.text) {
        if (is_blank(c)) continue;
        if (c == u'(') {
            if (std::exchange(inside, true)) line.fail("wrong ( found");
        } else if (c == u')') {
            if (!std::exchange(inside, false)) line.fail("wrong ) found");
        } else if (inside) {
            table.record_pair(simplified, c);
        } else {
            simplified = c;
            table.simplified_to_traditional[c] = 0;
        }
    }
}

boost::shared_ptr<const Table> table_from_common_resources()
{
    return get_simplified_vs_traditional_chinese({get_resource_directory(common_project)});
}

}  // namespace

void SimplifiedVsTraditionalChinese::record_pair(char16_t simplified, char16_t traditional)
{
    simplified_to_traditional[simplified] = traditional;
    traditional_to_simplified[traditional] = simplified;
}

void SimplifiedVsTraditionalChinese::record_shared(char16_t c)
{
    simplified_to_traditional.erase(c);
    traditional_to_simplified.erase(c);
}

void read_simplified_to_traditional(Table& table, const Path& file)
{
    for_each_resource_line(file, lines_with_headings,
                           [&](const ResourceLine& line) { ArrowEntries(table, line).parse(); });
}

void read_both_simplified_and_traditional(Table& table, const Path& file)
{
    for_each_resource_line(file, lines_with_headings, [&](const ResourceLine& line) {
        for (const char16_t c : line.text) {
            refuse_blank(line, c);
            if (!is_cjk_ideograph(c)) line.fail("expecting chinese char");
            table.record_shared(c);
        }
    });
}

void read_simplified_with_traditional_in_parentheses(Table& table, const Path& file)
{
    for_each_resource_line(file, {.trim_right = true, .is_comment = starts_with_slashes},
                           [&](const ResourceLine& line) { parse_parenthesised_entries(table, line); });
}

boost::shared_ptr<const Table> get_simplified_vs_traditional_chinese(const SearchPath& directories)
{
    static SharedTable<Table> shared;
    return shared.get([&](Table& table) {
        const auto pairs = search_file_in_search_path("simplified_to_tradtional.txt", directories);
        const auto in_both = search_file_in_search_path("both_simplified_and_tradtional.txt", directories);
        read_simplified_to_traditional(table, pairs);
        read_both_simplified_and_traditional(table, in_both);
    });
}

bool is_simplified_chinese_char(char16_t c)
{
    return table_from_common_resources()->is_simplified(c);
}

bool is_traditional_chinese_char(char16_t c)
{
    return table_from_common_resources()->is_traditional(c);
}

}  // namespace common

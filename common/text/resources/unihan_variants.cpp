#include "common/text/resources/unihan_variants.h"

#include <boost/filesystem/operations.hpp>
#include <optional>
#include <sstream>

#include "common/image/util/file_search.h"
#include "common/image/util/utf8.h"
#include "common/text/resources/registry.h"
#include "common/text/resources/resource_lines.h"

namespace common {
namespace {

constexpr std::u16string_view code_prefix = u"U+";

/// The hexadecimal number that follows the prefix, read as a stream reads it: leading white space is
/// skipped and the digits run up to the first other character. A text without such a number, or with one
/// beyond the 16 bits of a unit, gives nothing.
std::optional<char16_t> leading_code(std::u16string_view field)
{
    if (field.size() < code_prefix.size()) return std::nullopt;
    std::istringstream digits(to_utf8_string(field.substr(code_prefix.size())));
    digits.imbue(std::locale::classic());
    uint64_t code = 0;
    if (!(digits >> std::hex >> code) || code > 0xFFFF) return std::nullopt;
    return static_cast<char16_t>(code);
}

}  // namespace

UnihanVariantTable::UnihanVariantTable(const Path& file)
{
    read_unihan_variants(*this, file);
}

char16_t UnihanVariantTable::stored_variant(char16_t c) const
{
    const auto found = variants_.find(c);
    return found == variants_.end() ? c : found->second;
}

void parse_unihan_variant_line(UnihanVariantTable& table, std::u16string_view line)
{
    constexpr std::u16string_view field_name = u"\tkZVariant\t";
    const size_t tab = std::min(line.find(u'\t'), line.size());
    if (!line.starts_with(code_prefix) || !line.substr(tab).starts_with(field_name)) return;

    const std::optional<char16_t> code = leading_code(line.substr(0, tab));
    const std::optional<char16_t> variant = leading_code(line.substr(tab + field_name.size()));
    if (code && variant) table.set_variant(*code, *variant);
}

void read_unihan_variants(UnihanVariantTable& table, const Path& file)
{
    const LineFormat format{.trim_right = false,
                            .is_comment = [](std::string_view line) { return line.starts_with('#'); }};
    for_each_resource_line(file, format,
                           [&](const ResourceLine& line) { parse_unihan_variant_line(table, line.text); });
}

Path locate_unihan_variants()
{
    const char* const name = "Unihan_Variants.txt";
    const Path among_resources = get_resource_directory(common_project) / name;
    boost::system::error_code counts_as_missing;
    if (boost::filesystem::exists(among_resources, counts_as_missing)) return among_resources;
    return get_compile_dir() / "additional_resources" / name;
}

}  // namespace common

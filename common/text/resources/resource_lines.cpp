#include "common/text/resources/resource_lines.h"

#include <boost/algorithm/string/trim.hpp>
#include <boost/iostreams/stream.hpp>

#include "common/image/util/utf8.h"
#include "common/text/decimal.h"
#include "common/text/resources/file_source.h"

namespace common {

bool starts_with_slashes(std::string_view line)
{
    return line.starts_with("//");
}

void ResourceLine::fail(const char* message) const
{
    throw "error line: " + decimal(index) + "\n" + message;
}

void for_each_resource_line(const Path& file, LineFormat format,
                            const std::function<void(const ResourceLine&)>& visit)
{
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

    boost::iostreams::stream<boost::iostreams::easy_file_source<char>> stream(file);
    // Otherwise the stream swallows the device's exception, and a read error looks like the end.
    stream.exceptions(std::ios_base::badbit);

    std::string line;
    for (size_t index = 0; std::getline(stream, line); ++index) {
        if (index == 0 && line.starts_with(byte_order_mark)) line.erase(0, byte_order_mark.size());
        if (format.trim_right) boost::algorithm::trim_right(line);
        if (!line.empty() && !format.is_comment(line)) visit({utf8_to_wstring(line), index});
    }
}

}  // namespace common

// Reads a UTF-8 resource file line by line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/image/util/paths.h"

namespace common {

struct LineFormat {
    bool trim_right;
    bool (*is_comment)(std::string_view line);  ///< Never sees an empty line.
};

bool starts_with_slashes(std::string_view line);

struct ResourceLine {
    std::u16string text;
    size_t index;  ///< From 0, counting the skipped lines too.

    /// Throws the message as a `std::string` that names the line.
    [[noreturn]] void fail(const char* message) const;
};

/// Visits each line that is neither empty nor a comment. A byte-order mark at the start of the file is
/// dropped. Errors of opening, reading and decoding pass through.
void for_each_resource_line(const Path& file, LineFormat format,
                            const std::function<void(const ResourceLine&)>& visit);

}  // namespace common

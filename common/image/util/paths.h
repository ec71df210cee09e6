// Paths from text and back. Native paths are UTF-8, so none of this wakes the path library's locale, which
// would stay allocated for the life of the process.
#pragma once

#include <boost/filesystem/path.hpp>

#include "common/image/util/utf8.h"

namespace common {

using Path = boost::filesystem::path;

inline Path path_from_wide(std::u16string_view text)
{
    return Path(to_utf8_string(text));
}

/// Throws like `decode_utf8`.
inline Path path_from_utf8(std::string_view utf8)
{
    return path_from_wide(utf8_to_wstring(utf8));
}

inline std::string path_to_utf8(const Path& path)
{
    return path.native();
}

}  // namespace common

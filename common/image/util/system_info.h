// Small questions to the platform. Texts are UTF-8.
#pragma once

#include <cstdio>

#include "common/image/util/paths.h"
#include "platform/system.h"

namespace common {

/// The process's executable, not this library.
inline std::string get_module_file_name()
{
    return platform::executable_path();
}

inline Path get_module_directory()
{
    return Path(get_module_file_name()).parent_path();
}

/// Empty when the platform does not tell.
inline std::string get_computer_name()
{
    return platform::host_name();
}

inline std::string get_architecture_bits()
{
    return std::to_string(8 * sizeof(void*));
}

inline std::string get_path_separator()
{
    return {platform::path_separator};
}

/// Null when the file cannot be opened.
inline std::FILE* open_file_wide(const Path& path, const std::string& mode)
{
    return platform::open_file(path.native(), mode);
}

inline std::FILE* open_file_wide(std::u16string_view path, const std::string& mode)
{
    return open_file_wide(path_from_wide(path), mode);
}

}  // namespace common

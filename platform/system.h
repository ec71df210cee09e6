// What the operating system knows and does. Names and paths are UTF-8.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

inline constexpr char path_separator = '/';

/// The full path of the process's executable, not of this library; empty when it cannot be found.
std::string executable_path();

/// Empty when it cannot be found.
std::string host_name();

/// As `fopen`, but null for a directory too, and child processes do not inherit the file.
std::FILE* open_file(const std::string& path, const std::string& mode);

}  // namespace platform

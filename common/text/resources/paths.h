#pragma once

#include <boost/filesystem/operations.hpp>
#include <vector>

#include "common/image/util/paths.h"

namespace common {

/// Directories, in the order in which they are searched.
using SearchPath = std::vector<Path>;

/// Resolves `path` against the initial working directory: the one that was current when it was first needed.
inline Path absolute_from_start(const Path& path)
{
    static const Path start = boost::filesystem::initial_path();
    return boost::filesystem::absolute(path, start);
}

}  // namespace common

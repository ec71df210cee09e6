// Finding files near the host's executable, and making room for new ones. A search that fails throws a
// `std::string`, unless its comment says otherwise; the path library throws its own errors.
#pragma once

#include <span>

#include "common/image/util/system_info.h"

namespace common {

/// Walks up from `start` to the first directory D where one of these holds, in this order:
/// - D/tarnwick/`name` exists, and is the result;
/// - D/tarnwick.root exists, and the result is D/`name`, whether that exists or not;
/// - D/rootfs/`name` exists, and is the result.
Path find_project_root(const std::string& name, const Path& start = get_module_directory());

/// The nearest tarnwick.root at or above `start`, by default the executable's directory. Any failure throws
/// a text pointer.
Path find_root_marker_file(const Path& start = {});

/// The nearest directory at or above `start` that holds bin, lib or additional_resources. Throws a text
/// pointer.
Path get_compile_dir(const Path& start = get_module_directory());

/// The nearest `name` in `start` or one of its ancestors.
Path search_file_upwards(const Path& name, const Path& start);

/// The first of `directories` that holds `name`, or `name` with `other_extension` when that is given,
/// decides. An absolute `name` is looked for only where it points.
Path search_file_in_search_path(const Path& name, std::span<const Path> directories,
                                const char* other_extension = nullptr);

/// `path` when it is free; otherwise the first free one of page.1.png to page.9999.png, for page.png.
Path uniquify_file_name(const Path& path);

/// Creates `directory` and its missing ancestors. Threads may ask for the same one at once.
void create_directories_locked(const Path& directory);

}  // namespace common

// Where each project keeps its resources, test data and test results. The registry searches for nothing: the
// host registers a project, and until then every look-up of it throws a `std::string`.
#pragma once

#include <map>
#include <string>

#include "common/image/util/paths.h"

namespace common {

/// The project whose resources hold this layer's own fonts and character tables.
inline constexpr char common_project[] = "common";

using ProjectDirectories = std::map<std::string, Path>;

/// The process-wide maps. The functions below lock them; using them directly does not.
ProjectDirectories& project_root_directories();
ProjectDirectories& project_results_directories();

/// An empty `results_root` stands for `root`. The first registration of a project stays.
void register_project_directories(const std::string& project, const Path& root, const Path& results_root);

Path get_project_root_directory(const std::string& project);

/// "<project>_resources" under the root, or else "resources". Throws a `std::string` when neither exists.
Path get_resource_directory(const std::string& project);

// These two need not exist.
Path get_test_data_directory(const std::string& project);
Path get_test_results_directory(const std::string& project);

}  // namespace common

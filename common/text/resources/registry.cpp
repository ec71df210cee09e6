#include "common/text/resources/registry.h"

#include <boost/filesystem/operations.hpp>
#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>

namespace common {
namespace {

namespace fs = boost::filesystem;

boost::mutex& registry_mutex()
{
    static boost::mutex mutex;
    return mutex;
}

Path look_up(const ProjectDirectories& directories, const std::string& project)
{
    const boost::lock_guard lock(registry_mutex());
    const auto found = directories.find(project);
    if (found == directories.end()) {
        throw "The roor directory of the project " + project + " , has not been initialized";
    }
    return found->second;
}

}  // namespace

ProjectDirectories& project_root_directories()
{
    static ProjectDirectories directories;
    return directories;
}

ProjectDirectories& project_results_directories()
{
    static ProjectDirectories directories;
    return directories;
}

void register_project_directories(const std::string& project, const Path& root, const Path& results_root)
{
    const boost::lock_guard lock(registry_mutex());
    project_root_directories().emplace(project, root);
    project_results_directories().emplace(project, results_root.empty() ? root : results_root);
}

Path get_project_root_directory(const std::string& project)
{
    return look_up(project_root_directories(), project);
}

Path get_resource_directory(const std::string& project)
{
    const Path root = get_project_root_directory(project);
    for (const Path& candidate : {root / (project + "_resources"), root / "resources"}) {
        if (fs::exists(candidate)) return candidate;
    }
    throw "The resource directory of the project " + project + " was not found in location " + root.string();
}

Path get_test_data_directory(const std::string& project)
{
    return get_project_root_directory(project) / "test_datas";
}

Path get_test_results_directory(const std::string& project)
{
    return look_up(project_results_directories(), project) / "test_results";
}

}  // namespace common

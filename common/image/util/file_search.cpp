/*
 * Finds files by testing candidate paths for existence, and creates names and directories that do
 * not exist yet. The upward searches share one list of a start and its ancestors, nearest first,
 * and stop at the first hit. Directory creation works the other way: it recurses up to an ancestor
 * that exists, then creates the missing levels on the way back. Failures leave as text, and outer
 * levels of the recursion put their own line before it.
 */
#include "common/image/util/file_search.h"

#include <boost/filesystem/operations.hpp>
#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>
#include <vector>

namespace common {
namespace {

constexpr const char* project_directory = "tarnwick";
constexpr const char* root_marker = "tarnwick.root";
constexpr int max_name_suffix = 9999;

/// `start`, then its ancestors up to the root.
std::vector<Path> upwards_from(Path start)
{
    std::vector<Path> directories;
    // The parent of a root is empty, which ends the loop: /a/b gives /a/b, /a and /. A relative
    // start ends at its own first part, so a/b gives only a/b and a. An empty start gives nothing,
    // and the search fails.
    for (; !start.empty(); start = start.parent_path()) directories.push_back(start);
    return directories;
}

std::string quoted(const Path& path)
{
    return '"' + path.string() + '"';
}

void create_one_directory(const Path& directory)
{
    // One mutex serves all threads. The test and the creation share the lock, so a thread that
    // comes second finds the directory there. The lock covers a single level: the mutex is not
    // recursive, so it must not be held while `create_directories_locked` calls itself.
    static boost::timed_mutex mutex;
    const boost::lock_guard lock(mutex);
    if (!exists(directory)) create_directory(directory);
}

}  // namespace

Path find_project_root(const std::string& name, const Path& start)
{
    for (const Path& directory : upwards_from(start)) {
        // All three signs are tried in one directory before its parent, so a marker close by wins
        // over a project directory higher up.
        if (Path inside = directory / project_directory / name; exists(inside)) return inside;
        if (exists(directory / root_marker)) return directory / name;
        if (Path inside = directory / "rootfs" / name; exists(inside)) return inside;
    }
    throw "error, could not find root of " + name;
}

Path find_root_marker_file(const Path& start)
{
    try {
        return search_file_upwards(root_marker, start.empty() ? get_module_directory() : start);
    } catch (...) {
        // Replaces whatever was thrown, be it the text of `search_file_upwards` or an error of the
        // path library, by one text pointer.
        throw "error, could not find root of common";
    }
}

Path get_compile_dir(const Path& start)
{
    for (const Path& directory : upwards_from(start)) {
        for (const char* sign : {"bin", "lib", "additional_resources"}) {
            if (exists(directory / sign)) return directory;
        }
    }
    throw "error in get_compile_dir, directory not found";
}

Path search_file_upwards(const Path& name, const Path& start)
{
    for (const Path& directory : upwards_from(start)) {
        if (exists(directory / name)) return directory / name;
    }
    throw "error in search_file_upwards : file not found \nFile = " + name.string() +
        " search path = " + start.string();
}

Path search_file_in_search_path(const Path& name, std::span<const Path> directories,
                                const char* other_extension)
{
    std::vector<Path> names = {name};
    if (other_extension) names.push_back(Path(name).replace_extension(other_extension));

    // An absolute name needs one pass even when `directories` is empty. This single empty path
    // provides it, and is not used in the candidate.
    const Path nowhere[1];
    for (const Path& directory : name.is_absolute() ? std::span(nowhere) : directories) {
        // Both names are tried in a directory before the next one, so an early directory with only
        // the other extension wins over a later one with `name` itself.
        for (const Path& wanted : names) {
            const Path candidate = name.is_absolute() ? wanted : absolute(directory) / wanted;
            if (exists(candidate)) return candidate;
        }
    }

    std::string text =
        "error while searching for file in search path \nFile = " + name.string() + " search path = ";
    for (const Path& directory : directories) text += directory.string() + ' ';
    if (other_extension) text += "\nnote that the filename " + names[1].string() + " was also searched.";
    throw text;
}

Path uniquify_file_name(const Path& path)
{
    if (!exists(path)) return path;
    for (int n = 1; n <= max_name_suffix; ++n) {
        const Path numbered =
            path.parent_path() / (path.stem().string() + '.' + std::to_string(n) + path.extension().string());
        if (!exists(numbered)) return numbered;
    }
    throw "could not uniquify " + path.string() + " too many files already";
}

void create_directories_locked(const Path& directory)
{
    if (directory.empty()) return;
    // An absolute path makes sure that the chain of parents ends at a root.
    const Path target = absolute(directory);
    if (exists(target)) return;
    // The parent of a root is empty, and the recursion would return from that as if all were well,
    // so a missing root has to fail here.
    if (target == target.root_path()) throw "could not create: " + quoted(directory) + " root does not exist";

    try {
        create_directories_locked(target.parent_path());
    } catch (const std::string& failure) {
        throw "while creating: " + quoted(directory) + '\n' + failure;
    }
    try {
        // By now the parent exists. With only /a present, a request for /a/b/c creates /a/b in the
        // inner call and /a/b/c here. An error of the path library becomes a `std::string` below,
        // the one type that the outer levels catch and extend.
        create_one_directory(target);
    } catch (const std::exception& failure) {
        throw "error while creating directory " + directory.string() + '\n' + failure.what();
    }
}

}  // namespace common

#include "common/text/fonts/font_search.h"

#include <boost/filesystem/operations.hpp>
#include <functional>

#include "common/image/util/file_search.h"
#include "common/text/resources/registry.h"

namespace common {

namespace fs = boost::filesystem;

Path find_default_font(const Path& executable_directory, const Path& system_serif)
{
    const std::function<Path()> candidates[] = {
        [&] { return executable_directory / "times.ttf"; },
        [&] {
            return find_project_root(common_project, executable_directory) /
                   "common_resources/latin_fonts/times.ttf";
        },
        [&] { return system_serif; },
        [] {
            return get_resource_directory("Sorvane") / "thai_fonts" / "Macos_Library" / "Arial Unicode.ttf";
        },
    };
    for (const auto& candidate : candidates) {
        try {
            if (const Path file = candidate(); fs::exists(file)) return file;
        } catch (const std::string&) {
            // The candidate's project is not known.
        } catch (const fs::filesystem_error&) {
            // Its directory cannot be searched.
        }
    }
    throw "error : could not find times.tff. searched current dir, root of common and C:/Windows/Fonts";
}

}  // namespace common

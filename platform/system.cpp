#include "platform/system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace platform {

std::string executable_path()
{
    // A link's length is known only once it fits: a result that fills the buffer may have been cut.
    std::string path(PATH_MAX, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length <= 0) return {};
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(2 * path.size());
    }
}

std::string host_name()
{
    char name[HOST_NAME_MAX + 1];
    return gethostname(name, sizeof name) == 0 ? name : "";
}

std::FILE* open_file(const std::string& path, const std::string& mode)
{
    std::FILE* file = std::fopen(path.c_str(), (mode + "e").c_str());
    struct stat status;
    if (file && fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

}  // namespace platform

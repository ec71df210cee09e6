#include "platform/system_font.h"

#include <unistd.h>

namespace platform {

std::string system_serif_font()
{
    // Distributions differ in where they put it.
    for (const char* folder :
         {"truetype/liberation2", "truetype/liberation", "liberation-serif", "liberation"}) {
        std::string file = std::string("/usr/share/fonts/") + folder + "/LiberationSerif-Regular.ttf";
        if (access(file.c_str(), R_OK) == 0) return file;
    }
    return {};
}

}  // namespace platform

#pragma once

#include "common/image/util/system_info.h"
#include "platform/system_font.h"

namespace common {

/// The font for a caller who names none. It is the first that exists of: "times.ttf" beside the executable,
/// the same among the Latin fonts under the root of "common", the system's serif font, and the Unicode font
/// among the resources of "Sorvane". Throws a `const char*` when none does.
Path find_default_font(const Path& executable_directory = get_module_directory(),
                       const Path& system_serif = platform::system_serif_font());

}  // namespace common

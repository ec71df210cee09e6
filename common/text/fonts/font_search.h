#pragma once

#include "common/image/util/paths.h"

namespace common {

/// The font for a caller who names none. It is the first that exists of: "times.ttf" beside the executable,
/// the same among the Latin fonts under the root of "common", the system's serif font, and the Unicode font
/// among the resources of "Sorvane". Throws a `const char*` when none does.
Path find_default_font();

}  // namespace common

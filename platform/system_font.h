#pragma once

#include <string>

namespace platform {

/// The file of the system's serif font, Liberation Serif; empty when that is not installed.
std::string system_serif_font();

}  // namespace platform

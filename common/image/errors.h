// The toolkit reports a failure by throwing a pointer to a constant text.
#pragma once

namespace common {

inline void throw_unless(bool condition, const char* text)
{
    if (!condition) [[unlikely]] {
        throw text;
    }
}

/// What is thrown when pixels cannot be allocated, or their size is negative or beyond 2^31 - 1 bytes.
namespace no_memory {

inline constexpr const char* constructing =
    "error while constructing image, could not allocate enough memory";
inline constexpr const char* copying = "error while copying image, could not allocate enough memory";
inline constexpr const char* copy_constructing =
    "error while copy-constructing image, could not allocate enough memory";
inline constexpr const char* resetting = "error while reseting image, could not allocate enough memory";
inline constexpr const char* allocating = "error while allocating image, could not allocate enough memory";

}  // namespace no_memory

}  // namespace common

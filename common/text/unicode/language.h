#pragma once

#include <cstdint>

namespace common {

/// The languages that this layer treats specially. Callers may pass other identifiers.
enum class Language : int32_t {
    latin = 1,
    japanese = 37,
    korean = 55,
    simplified_chinese = 56,
    traditional_chinese = 57,
    arabic = 58,
    persian = 78,
};

}  // namespace common

// How fonts are addressed: by the name under which they were registered, and a size.
#pragma once

#include <cstdint>
#include <string>

#include "common/image/util/paths.h"

namespace common {

/// What a font's name stands for.
struct FontFile {
    Path path;
    uint32_t face_index = 0;
};

struct FontKey {
    std::u16string name;
    uint32_t size = 0;  ///< In points.

    bool operator==(const FontKey&) const = default;
};

/// The size at which a face is opened when only its names, glyph indices or substitutions are wanted.
inline constexpr uint32_t lookup_size = 10;

/// Built on 64-bit FNV-1a over little-endian bytes.
struct FontKeyHash {
    size_t operator()(const std::u16string& name) const;
    size_t operator()(const FontKey& key) const;
};

}  // namespace common

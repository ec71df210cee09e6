// The interface through which OpenType substitutions are applied. These base classes substitute nothing.
#pragma once

#include <boost/make_shared.hpp>
#include <cstdint>

#include "common/text/fonts/freetype.h"

namespace common {

/// What a driver knows about one face. Features are named by their four-letter tags.
class GSUB_driver_FaceInfo {
public:
    virtual ~GSUB_driver_FaceInfo() = default;

    virtual bool has_feature(const char* /*tag*/) { return false; }

    /// Substitutes glyphs in place and returns the range's new end, or `begin` when nothing changed.
    virtual uint32_t* apply_feature(uint32_t* begin, uint32_t* /*end*/, const char* /*tag*/) { return begin; }

    /// Replaces characters by the glyphs that `FT_Get_Char_Index` would give, and returns the end of what it
    /// mapped.
    virtual uint32_t* map_chars(uint32_t* begin, uint32_t* /*end*/) { return begin; }
};

class GSUB_driver {
public:
    virtual ~GSUB_driver() = default;

    virtual boost::shared_ptr<GSUB_driver_FaceInfo> make_face_info(FT_Face /*face*/)
    {
        return boost::make_shared<GSUB_driver_FaceInfo>();
    }
};

}  // namespace common

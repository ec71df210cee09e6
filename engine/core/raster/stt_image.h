#pragma once

#include <boost/shared_ptr.hpp>
#include <vector>

#include "engine/core/raster/views.h"

namespace talmir {

/// The engine's record of a 1-bit page. It owns its pixels, or shows a caller's with `buffer` empty.
struct stt_image {
    std::vector<uint8_t> buffer;
    uint8_t* data = nullptr;
    uint16_t height = 0;
    uint16_t width = 0;
    uint16_t bytes_per_line = 0;
    uint16_t resolution = 0;  ///< Dots per inch, along both axes.
    uint64_t reserved = 0;    ///< 0 when the record is made; the engine never reads it.

    Bitmap view() const { return {data, height, width, bytes_per_line}; }
};

/// Makes a white page that `out` then owns, and returns it. Returns null, with `out` unchanged, when a
/// size does not fit the record or memory runs out.
stt_image* make_stt_image(boost::shared_ptr<stt_image>& out, uint32_t height, uint32_t width,
                          uint32_t bytes_per_line, uint16_t resolution) noexcept;

}  // namespace talmir

/*
 * Builds a page record around a zeroed buffer, with each size checked against its 16-bit field
 * first.
 */
#include "engine/core/raster/stt_image.h"

#include <boost/make_shared.hpp>

#include "engine/core/boundary.h"

namespace talmir {

stt_image* make_stt_image(boost::shared_ptr<stt_image>& out, uint32_t height, uint32_t width,
                          uint32_t bytes_per_line, uint16_t resolution) noexcept
{
    return guarded([&] {
        auto image = boost::make_shared<stt_image>();
        image->height = checked_size(height, UINT16_MAX);
        image->width = checked_size(width, UINT16_MAX);
        image->bytes_per_line = checked_size(bytes_per_line, UINT16_MAX);
        image->resolution = resolution;
        image->buffer.resize(checked_size(int64_t{height} * bytes_per_line));
        // Taken after the resize, which allocates the bytes.
        image->data = image->buffer.data();
        // Assigned last, so that an exception above leaves the caller's pointer as it was.
        out = image;
        return image.get();
    });
}

}  // namespace talmir

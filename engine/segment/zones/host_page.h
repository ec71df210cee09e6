// A page that only the host's callbacks can read.
#pragma once

#include <span>

#include "engine/segment/zones/zone.h"
#include "talmir.h"

namespace talmir {

struct HostPage {
    void* src;
    xtr_get_pixel_callback get_pixel;
    xtr_put_pixel_callback put_pixel;
    xtr_copy_polygon_callback copy_polygon;
    int width, height;

    /// Hands x, y pairs to the host, and fails when it refuses them.
    void send_polygon(void* arg, std::span<const uint32_t> points) const;
};

struct HostOutput {
    void* image;
    int width, height;
};

/// Copies pixels from within one box of the page to an output whose corner is that of the box.
class PixelCopier {
public:
    /// Fails when a callback is missing or the output cannot hold the box.
    PixelCopier(const HostPage& page, Rect box, HostOutput output);

    void copy(Rect rect) const;

    /// Normalises the zone and copies its pixels in reading order.
    void scan_zone_pixels(xzone& zone) const;

private:
    void copy_row(int y, Span span) const;

    HostPage page_;
    Rect box_;
    void* output_;
};

}  // namespace talmir

/*
 * Offers the scalers for grey, bitonal and RGB images as plain functions over raw pointers and
 * 32-bit sizes. A call turns its source and destination arguments into views with the `checked_`
 * functions and hands them to `scale_grey`, `scale_bitonal` or `scale_rgb`, all inside a lambda
 * given to `guarded`, whose result is returned. The bicubic functions come in pairs, and the one
 * without a thread count calls the other with 1. The bilinear ones take no thread count. Sizes are
 * passed with the height before the width.
 */
#include "engine/core/boundary.h"
#include "engine/geometry/scale/scaler.h"
#include "engine/geometry/word_rows.h"
#include "talmir.h"

using namespace talmir;

int32_t bicubic_grey_with_threads(const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                                  uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride,
                                  int32_t threads)
{
    // The views are made inside the lambda rather than before it, so that the checks on the
    // arguments run under `guarded` just as the scaling does.
    return guarded([&] {
        scale_grey(Filter::bicubic, checked_grey(src, height, width, stride),
                   checked_grey(dst, dst_height, dst_width, dst_stride), threads);
    });
}

int32_t bicubic_grey(const uint8_t* src, int32_t height, int32_t width, int32_t stride, uint8_t* dst,
                     int32_t dst_height, int32_t dst_width, int32_t dst_stride)
{
    // Goes through the threaded function, so both share one set of checks and one choice of
    // filter.
    return bicubic_grey_with_threads(src, height, width, stride, dst, dst_height, dst_width, dst_stride, 1);
}

int32_t bicubic_bitonal_with_threads(const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                                     uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride,
                                     int32_t threads)
{
    return guarded([&] {
        // Bitonal images go through `checked_word_rows` instead of a check for byte pixels, on
        // both sides. The destination is bitonal too, so no grey image is handed back.
        scale_bitonal(Filter::bicubic, checked_word_rows(src, height, width, stride),
                      checked_word_rows(dst, dst_height, dst_width, dst_stride), threads);
    });
}

int32_t bicubic_bitonal(const uint8_t* src, int32_t height, int32_t width, int32_t stride, uint8_t* dst,
                        int32_t dst_height, int32_t dst_width, int32_t dst_stride)
{
    return bicubic_bitonal_with_threads(src, height, width, stride, dst, dst_height, dst_width, dst_stride,
                                        1);
}

int32_t bicubic_rgb_with_threads(const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                                 uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride,
                                 int32_t threads)
{
    return guarded([&] {
        // `scale_rgb` takes two filters, and here both are bicubic. This is the only difference
        // from `bicubic_rgb_o_with_threads`, so a change to the argument handling belongs in both.
        scale_rgb(Filter::bicubic, Filter::bicubic, checked_rgb(src, height, width, stride),
                  checked_rgb(dst, dst_height, dst_width, dst_stride), threads);
    });
}

int32_t bicubic_rgb(const uint8_t* src, int32_t height, int32_t width, int32_t stride, uint8_t* dst,
                    int32_t dst_height, int32_t dst_width, int32_t dst_stride)
{
    return bicubic_rgb_with_threads(src, height, width, stride, dst, dst_height, dst_width, dst_stride, 1);
}

int32_t bicubic_rgb_o_with_threads(const uint8_t* src, int32_t height, int32_t width, int32_t stride,
                                   uint8_t* dst, int32_t dst_height, int32_t dst_width, int32_t dst_stride,
                                   int32_t threads)
{
    return guarded([&] {
        // The second filter is bilinear here, so for the same input the output can differ from
        // that of `bicubic_rgb_with_threads`.
        scale_rgb(Filter::bicubic, Filter::bilinear, checked_rgb(src, height, width, stride),
                  checked_rgb(dst, dst_height, dst_width, dst_stride), threads);
    });
}

int32_t bicubic_rgb_o(const uint8_t* src, int32_t height, int32_t width, int32_t stride, uint8_t* dst,
                      int32_t dst_height, int32_t dst_width, int32_t dst_stride)
{
    return bicubic_rgb_o_with_threads(src, height, width, stride, dst, dst_height, dst_width, dst_stride, 1);
}

int32_t bilinear_grey(const uint8_t* src, int32_t height, int32_t width, int32_t stride, uint8_t* dst,
                      int32_t dst_height, int32_t dst_width, int32_t dst_stride)
{
    return guarded([&] {
        // No thread count is passed, which leaves that choice to the default of `scale_grey`. The
        // other two bilinear functions do the same with their scalers.
        scale_grey(Filter::bilinear, checked_grey(src, height, width, stride),
                   checked_grey(dst, dst_height, dst_width, dst_stride));
    });
}

int32_t bilinear_bitonal(const uint8_t* src, int32_t height, int32_t width, int32_t stride, uint8_t* dst,
                         int32_t dst_height, int32_t dst_width, int32_t dst_stride)
{
    return guarded([&] {
        scale_bitonal(Filter::bilinear, checked_word_rows(src, height, width, stride),
                      checked_word_rows(dst, dst_height, dst_width, dst_stride));
    });
}

int32_t bilinear_rgb(const uint8_t* src, int32_t height, int32_t width, int32_t stride, uint8_t* dst,
                     int32_t dst_height, int32_t dst_width, int32_t dst_stride)
{
    return guarded([&] {
        scale_rgb(Filter::bilinear, Filter::bilinear, checked_rgb(src, height, width, stride),
                  checked_rgb(dst, dst_height, dst_width, dst_stride));
    });
}

// Changing the values of pixels. Where there are two images, the second is at least as large as the first.
#pragma once

#include "common/image/image.h"

namespace common {

/// Writes 1 where `a` is 1 and `b` is 0, and 0 at the other pixels of `a`.
void subtract_image(Image& out, const Image& a, const Image& b);

/// Keeps black only where `b`, of the same type, is black too. Only bitonal and grey images change.
void intersect_black_in_place(Image& a, const Image& b);

void invert_pixel_values(Image& image);
void replace_pixel_value(Image& image, uint32_t from, uint32_t to);
/// The same in an `area` that lies inside the image.
void replace_pixel_value(Image& image, uint32_t from, uint32_t to, talmir::Rect area);

/// Multiplies each pixel of a grey image, and keeps the low byte of the truncated product.
void scale_pixel_values(Image& grey, double factor);

/// Sets about `percent` of the pixels to 1: the same ones in every image of that width.
void add_random_noise(Image& image, int percent);

}  // namespace common

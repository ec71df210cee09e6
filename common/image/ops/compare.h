// Comparing two images pixel by pixel.
#pragma once

#include "common/image/image.h"

namespace common {

// These three are false for images of different sizes.
bool images_equal(const Image& a, const Image& b);
/// No two pixel values differ by more than `tolerance`; in RGB, no two channels.
bool images_equal_within(const Image& a, const Image& b, int tolerance);
/// At most `percent` of the pixels differ.
bool images_similar(const Image& a, const Image& b, double percent);

// These go over the pixels of `a`; `b` is at least as large. The first two need bitonal images.
int count_differing_bits(const Image& a, const Image& b);
/// The pixels that are black in `a` and white in `b`.
int count_uncovered_bits(const Image& a, const Image& b);
/// The pixels whose value is 1 in `a` and 0 in `b`.
int count_uncovered_pixels(const Image& a, const Image& b);

}  // namespace common

// Makes clean renderings look like scanned print. The random numbers start from fixed seeds in every call, so
// the same image and arguments always give the same result. An `amount` counts events for each pixel.
#pragma once

#include "common/image/basic_image.h"
#include "common/image/util/random.h"

namespace common {

/// Copies random pixels to places up to `reach` away along each axis. Row 0 and column 0 are never written.
void add_pixel_noise(Image& image, int reach, double amount);

/// A copy of a bitonal image. A `factor` below 1 multiplies its share of black; one above divides its share
/// of white. What whole steps of erosion or dilation cannot reach is left to a blur whose sigma is `method`.
SharedImage adjust_ink_ratio(const Image& image, double factor, int method);

/// Changes random pixels by up to `spread` either way. An image below 3 x 3 stays as it is.
void add_grey_noise(Image& grey, double amount, double spread);

/// Turns a grey value v into v * gain + offset.
struct Lighting {
    double gain = 1, offset = 0;
};

/// The lighting goes evenly from `near` at the top left corner to `far` at the length of the diagonal.
void apply_radial_gain(Image& grey, Lighting far, Lighting near);

/// Bridges gaps at random edge pixels, and then cuts a quarter as many. An image below 3 x 3 stays as it is.
void roughen_edges(Image& bitonal, double amount);

// From each white side of a black pixel these look for ink nearby, as far as a draw from `lengths` says.
// Where they find some, the first draws a short black stroke and the second a white one.
void bridge_edge_gap(Image& bitonal, int x, int y, RandomRange& lengths);
void cut_edge_gap(Image& bitonal, int x, int y, RandomRange& lengths);

/// A grey copy of a grey or bitonal image without its notches and bumps of one pixel. The border, and all
/// that is neither black nor white, stays as it is.
SharedImage smooth_jaggies(const Image& image);

}  // namespace common

#pragma once

#include "tests/scenarios/trial.h"

namespace talmir::test {

/// Draws a few of the things that a scan may hold on `image`, which has 1 bit or whole bytes to a pixel.
void paint(Choices& choices, const Image& image, int bits_per_pixel);

}  // namespace talmir::test

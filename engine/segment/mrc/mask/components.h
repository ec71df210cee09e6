// Sorts the components of a bitmap into accepted and rejected ones.
#pragma once

#include <array>
#include <functional>

#include "engine/segment/mrc/mask/texture.h"

namespace talmir {

/// What a component must pass. Every image has the size of the bitmap that is sorted.
struct ComponentTests {
    Colour colour = Colour::black;
    /// Rejects what is at least this high and this wide. 0 stands for the longer side of the bitmap.
    int size_limit = 0;
    /// Rejects what has at most this many pixels.
    int min_pixels = 0;
    /// When given, rejects what has a pixel that is black here.
    ConstBitmap protect{};
    /// With `grey` and `sample`, the terms of a `ContrastTest`.
    ContrastLimits contrast{};
    ConstGrey grey{};
    ConstBitmap sample{};
};

using ComponentPainter = std::function<void(const Component&, const ComponentRuns&)>;

/// Paints a component in its mean colour on `page` into `layer`, which is no larger than the page. Pure
/// white is dimmed, so that it differs from what is unfilled.
template <int Channels>
ComponentPainter mean_colour_painter(ConstPixels<Channels> page, Pixels<Channels> layer);

/// Counts components by one of their sizes; the last entry takes all larger ones too.
using SizeHistogram = std::array<uint32_t, 256>;

/// What learns of the accepted components, in closing order. Each is optional.
struct ComponentOutputs {
    ComponentPainter paint{};
    SizeHistogram* heights = nullptr;
    SizeHistogram* widths = nullptr;
};

/// Erases from `bitmap` the 8-connected components that pass `tests`. Returns 0, or -1 when memory runs out.
int mrc_segment_lists(logger_holder* log, const ComponentTests& tests, Bitmap bitmap,
                      const ComponentOutputs& outputs = {});

}  // namespace talmir

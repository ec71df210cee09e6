/*
 * Goes through the connected components of a bitmap and erases those that pass a set of tests, so
 * that the rejected ones are what is left in it; the mask stage relies on this. An accepted
 * component is first counted and handed to the painter, if there is one. The painter made here
 * takes a component's mean colour from the page and fills the matching pixels of a layer.
 */
#include "engine/segment/mrc/mask/components.h"

#include "engine/segment/mrc/unfilled.h"

namespace talmir {
namespace {

bool mrc_touches_bitmap(const ComponentRuns& runs, ConstBitmap bitmap)
{
    if (!bitmap.data) return false;
    for (const PixelRun& run : runs) {
        if (span_has(bitmap.row(run.y), run.x0, run.x1, Colour::black)) return true;
    }
    return false;
}

void count_size(SizeHistogram* histogram, size_t size)
{
    if (histogram) ++(*histogram)[std::min(size, histogram->size() - 1)];
}

template <int Channels>
std::array<uint8_t, Channels> mean_colour(ConstPixels<Channels> page, const ComponentRuns& runs, int pixels)
{
    int64_t sums[Channels] = {};
    for (const PixelRun& run : runs) {
        for (int x = run.x0; x < run.x1; ++x) {
            for (int c = 0; c < Channels; ++c) sums[c] += page.row(run.y)[Channels * x + c];
        }
    }
    std::array<uint8_t, Channels> colour;
    for (int c = 0; c < Channels; ++c) colour[c] = static_cast<uint8_t>(sums[c] / pixels);
    // The smallest channel decides, so 255, 255, 200 keeps its colour.
    if (std::ranges::min(colour) == unfilled) colour.fill(brightest_filled);
    return colour;
}

}  // namespace

template <int Channels>
ComponentPainter mean_colour_painter(ConstPixels<Channels> page, Pixels<Channels> layer)
{
    return [page, layer](const Component& component, const ComponentRuns& runs) {
        const auto colour = mean_colour<Channels>(page, runs, component.pixels);
        for (const PixelRun& run : runs) {
            uint8_t* row = layer.row(run.y * layer.height / page.height);
            // Scaling the last pixel instead of the end gives even a run of one pixel a place in
            // the layer: at half width, 11 to 12 paints column 5, and 10 to 13 paints 5 and 6.
            const int last = (run.x1 - 1) * layer.width / page.width;
            for (int x = run.x0 * layer.width / page.width; x <= last; ++x) {
                std::memcpy(row + Channels * x, colour.data(), Channels);
            }
        }
    };
}

template ComponentPainter mean_colour_painter<1>(ConstGrey, Grey);
template ComponentPainter mean_colour_painter<3>(ConstRgb, Rgb);

int mrc_segment_lists(logger_holder* log, const ComponentTests& tests, Bitmap bitmap,
                      const ComponentOutputs& outputs)
{
    const int limit = tests.size_limit ? tests.size_limit : std::max(bitmap.height, bitmap.width);
    const auto small_enough = [limit](const Component& component) {
        // One short side is enough: with a limit of 50, a line of 400 x 10 passes and a block of
        // 60 x 60 does not.
        return component.box.height() < limit || component.box.width() < limit;
    };
    return guarded([&] {
        const ContrastTest contrast(tests.contrast, tests.grey, bitmap, tests.sample);
        const auto mrc_classify_component = [&](const Component& component, const ComponentRuns& runs) {
            // The box and the pixel count are compared first, as the other two tests have to visit
            // the runs.
            if (!small_enough(component) || component.pixels <= tests.min_pixels ||
                mrc_touches_bitmap(runs, tests.protect) || contrast.mrc_contrast_test(runs)) {
                return;
            }
            count_size(outputs.heights, component.box.height());
            count_size(outputs.widths, component.box.width());
            if (outputs.paint) outputs.paint(component, runs);
            paint_runs(bitmap, runs, opposite(tests.colour));
        };
        return for_each_component(log, bitmap, bitmap.bounds(), tests.colour, mrc_classify_component,
                                  small_enough);
    });
}

}  // namespace talmir

#include "engine/binarise/source/acquisition.h"

#include "engine/binarise/source/source_rows.h"
#include "engine/binarise/undither/undither.h"
#include "engine/core/grey/smooth3x3.h"
#include "engine/core/stripes.h"

namespace talmir {
namespace {

/// A page whose adjacent pixels never differ by more than this is not filtered.
constexpr int smooth_page_step = 112;
/// Undithering lowers the strength, which is the weight of the centre pixel, by this much.
constexpr int undithering_gain = 4;

constexpr auto bi_filter3x3 = smooth3x3;

void bi_grey_clamp_saturated(ConstRgb rgb, Grey grey)
{
    for (int y = 0; y < grey.height; ++y) {
        luma_row(Luma::fixed_point, ChannelOrder::rgb, rgb.row(y), grey.width, grey.row(y));
        clamp_saturated_row(rgb.row(y), grey.width, grey.row(y));
    }
}

/// A pass of its own, because hosts count on a colour page being read twice. `done(y)` follows each row.
template <class Done>
void bi_clamp_saturated_lines(const PageZone& page, Grey grey, Done done)
{
    page.for_each_row([&](int y, const uint8_t* pixels) {
        clamp_saturated_row(pixels, grey.width, grey.row(y));
        done(y);
    });
}

/// Counts the rows in `levels`, when given, each as soon as it holds its grey values.
GreyPlane read_grey(const PageZone& page, const Acquisition& settings, LevelCounter* levels)
{
    GreyPlane grey(page.height(), page.width());
    const auto count = [&](int y) {
        if (levels) levels->add(grey.row(y), grey.width);
    };
    if (!page.is_colour()) {
        page.read_into(grey, count);
    } else if (page.kind() == PixelKind::rgb && settings.threads > 1) {
        const ConstRgb rgb = page.within(settings.rgb_pixels);
        run_row_stripes(grey.height, settings.threads, [&](int y0, int y1) {
            bi_grey_clamp_saturated(rgb.rows(y0, y1), grey.rows(y0, y1));
        });
        if (levels) levels->add(grey);
    } else {
        page.for_each_row([&](int y, const uint8_t* pixels) {
            luma_row(Luma::fixed_point, page.order(), pixels, grey.width, grey.row(y));
        });
        bi_clamp_saturated_lines(page, grey, count);
    }
    return grey;
}

bool has_strong_edges(ConstGrey grey)
{
    return grey.height > 1 && grey.width > 1 && bi_gradient_probe(grey, smooth_page_step) > smooth_page_step;
}

}  // namespace

GreyPlane bi_acquire_grey(const PageZone& page, const Acquisition& settings, LevelCounter* levels)
{
    // Without smoothing, the rows are final as they arrive, and are counted while they are in the cache.
    GreyPlane grey = read_grey(page, settings, settings.smooth == 0 ? levels : nullptr);
    if (settings.smooth != 0) {
        if (has_strong_edges(grey)) {
            const int strength = 256 - settings.smooth;
            if (settings.undithering) {
                bi_undither_adaptive(std::max(strength - undithering_gain, 1), grey, settings.resolution);
            }
            bi_filter3x3(strength, grey, grey);
        }
        if (levels) levels->add(grey);
    }
    return grey;
}

int bi_gradient_probe(ConstGrey grey, int limit)
{
    constexpr int least_result = 64;
    int largest = 0;
    for (int y = 0; y < grey.height && largest <= limit; ++y) {
        largest = std::max(largest, largest_difference(grey.row(y), grey.row(y) + 1, grey.width - 1));
    }
    for (int y = 1; y < grey.height && largest <= limit; ++y) {
        largest = std::max(largest, largest_difference(grey.row(y - 1), grey.row(y), grey.width));
    }
    return std::max(largest, least_result);
}

}  // namespace talmir

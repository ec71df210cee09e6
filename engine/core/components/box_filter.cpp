// A first pass over the component's pixels compares their mean with the background around its boundary.
// The photo test then weighs how uneven the mark and its background are against how sharp its edges are.
#include "engine/core/components/box_filter.h"

#include "engine/core/grey/surroundings.h"
#include "engine/core/log/trace.h"

namespace talmir {
namespace {

constexpr int min_deep_pixels = 65;
constexpr int min_interior_pixels = 5;
constexpr int ring_sample_cost = 128;
constexpr double unevenness_weight = 750.0;

// A reach of 1 gives 3 by 3 pixels and 2 gives 5 by 5, less whatever falls off the page.
Rect window_around(ConstBitmap page, int x, int y, int reach)
{
    return intersected(Rect{x, x + 1, y, y + 1}.grown(reach), page.bounds());
}

bool window_has(ConstBitmap page, Rect window, Colour colour)
{
    for (int y = window.y0; y < window.y1; ++y) {
        if (span_has(page.row(y), window.x0, window.x1, colour)) return true;
    }
    return false;
}

// Looks at the rows above and below, then left and right of the pixel, so that its own colour does
// not count. At a page edge the part beyond it is empty.
bool has_neighbour(ConstBitmap page, int x, int y, Colour colour)
{
    const Rect w = window_around(page, x, y, 1);
    return window_has(page, {w.x0, w.x1, w.y0, y}, colour) ||
           window_has(page, {w.x0, w.x1, y + 1, w.y1}, colour) || span_has(page.row(y), w.x0, x, colour) ||
           span_has(page.row(y), x + 1, w.x1, colour);
}

// The mean is cut to a whole number, and is 0 when nothing was added.
struct Mean {
    void add(int value) { sum += value, ++count; }
    int value() const { return count ? static_cast<int>(sum / count) : 0; }

    int64_t sum = 0;
    int count = 0;
};

double squared(int difference)
{
    return difference * difference;
}

// The constructor's pass finds the means, and `texture` needs them for its second pass, which sums
// squared deviations. The box and the runs are held by reference and must outlive the object.
class Judge {
public:
    // The bits are viewed at the size of the grey page, so windows clipped to `page_` end where
    // the grey values do.
    Judge(const stt_box& box, const RunList& runs, ConstBitmap page, ConstGrey grey)
        : box_(box), runs_(runs), page_{page.data, grey.height, grey.width, page.stride}, grey_(grey)
    {
        for_each_pixel([&](int x, int y, int value) {
            whole_.add(value);
            if (!has_white_neighbour(page_, x, y)) {
                interior_.add(value);
            } else if (const int level = ring_background_level(page_, grey_, x, y); level >= 0) {
                background_.add(level);
            }
        });
    }

    int foreground() const { return whole_.value(); }
    int background() const { return background_.value(); }
    int background_samples() const { return background_.count; }

    struct Texture {
        double foreground, background, roughness;
    };

    Texture texture() const
    {
        double whole = 0, interior = 0, deep = 0, background = 0, roughness = 0;
        int deep_count = 0;
        for_each_pixel([&](int x, int y, int value) {
            whole += squared(value - whole_.value());
            roughness += roughness_at(grey_, x, y);
            if (!has_white_neighbour(page_, x, y)) {
                const double deviation = squared(value - interior_.value());
                interior += deviation;
                // Deep pixels are interior ones at least two pixels from any white. Their
                // deviation is still taken from the interior mean.
                if (!has_white_in_5x5(page_, x, y)) deep += deviation, ++deep_count;
            } else if (const int level = ring_background_level(page_, grey_, x, y); level >= 0) {
                background += squared(level - background_.value());
            }
        });

        const int pixels = whole_.count;
        const int samples = background_.count;
        // Scales the mean squared deviation up to all pixels, from the innermost group that is
        // large enough. For 200 pixels, of which 80 are deep with a sum of 4000, that is 200 *
        // 4000 / 80 * 0.8 = 8000. With too few interior pixels it falls back on a reduced plain
        // sum.
        const double foreground = deep_count >= min_deep_pixels ? pixels * deep / deep_count * 0.8
                                  : interior_.count >= min_interior_pixels
                                      ? pixels * interior / interior_.count
                                  : interior_.count > 0 ? interior * 0.5
                                                        : whole * 0.25;
        // Each sample stands for at most four pixels: 1000 pixels with 100 samples weigh as 400.
        // Without samples the term is 0, which also avoids dividing by zero.
        return {foreground, samples ? std::min<double>(pixels, 4.0 * samples) * background / samples : 0,
                roughness};
    }

private:
    template <class Visit>
    void for_each_pixel(Visit visit) const
    {
        for (const run& r : runs_of(box_, runs_)) {
            for (int x = r.x0; x < r.x1; ++x) visit(x, r.y, grey_.row(r.y)[x]);
        }
    }

    const stt_box& box_;
    const RunList& runs_;
    ConstBitmap page_;
    ConstGrey grey_;
    Mean whole_, interior_, background_;
};

/// Writes one trace block about the box, when the logger asks for them.
template <class Explain>
void trace_decision(logger_holder* log, const char* tag, ConstBitmap page, const stt_box& box,
                    Explain explain)
{
    // `explain` runs only past this test, so an untraced box costs no formatting.
    if (!log || !*log || !((*log)->trace_flags & trace_box_filter)) return;
    QimLogger& logger = **log;
    logger.trace << tag;
    log_bitmap_rect(logger, page, box.rect());
    explain(logger.trace);
    logger.trace << "</ZN_BOXES>\n";
    flush_trace(logger);
}

}  // namespace

bool has_white_neighbour(ConstBitmap page, int x, int y)
{
    return has_neighbour(page, x, y, Colour::white);
}

bool has_black_neighbour(ConstBitmap page, int x, int y)
{
    return has_neighbour(page, x, y, Colour::black);
}

// Unlike `has_white_neighbour`, this counts the pixel itself too.
bool has_white_in_5x5(ConstBitmap page, int x, int y)
{
    return window_has(page, window_around(page, x, y, 2), Colour::white);
}

// The result is 0 when the pixel and its neighbours are all white, and 1 when one of them is
// black. Callers must compare with 0.
int neighbourhood_is_white(ConstBitmap page, int x, int y)
{
    return window_has(page, window_around(page, x, y, 1), Colour::black) ? 1 : 0;
}

// A ring position counts only when everything around it is white too, which keeps out grey levels
// next to a mark.
int ring_background_level(ConstBitmap page, ConstGrey grey, int x, int y)
{
    return ring_mean(grey, x, y, [&](int ring_x, int ring_y) {
        return neighbourhood_is_white(page, ring_x, ring_y) == 0;
    });
}

// True means that the box is to be dropped. Without a grey page nothing can be judged, and the box
// stays.
bool filter_component_box(logger_holder* log, const stt_box& box, const RunList& runs, ConstBitmap page,
                          ConstGrey grey, const component_params& params)
{
    if (!grey.data) return false;
    const int margin = params.limits.dforeback;
    const int factor = params.limits.factor_photo;
    const Judge judge(box, runs, page, grey);
    const auto explain_contrast = [&](std::ostream& out) {
        out << "iil_backg=" << judge.background() << " - iil_foreg0=" << judge.foreground()
            << " [lessThan] iia_dforeback=" << margin << "\n";
    };

    // Marks are expected to be darker than their background: levels of 180 on 200 differ by 20,
    // and a margin of 30 drops them. Without background samples the mean is 0, so a positive
    // margin drops the box as well.
    if (judge.background() - judge.foreground() < margin) {
        trace_decision(log, "<ZN_BOXES_DROP_INTENSITY>\n", page, box, explain_contrast);
        return true;
    }
    if (!params.photo_test) return false;

    const Judge::Texture texture = judge.texture();
    const double photo = texture.roughness * 32.0 / margin;
    // Every sample adds a fixed 128 to the measured deviations. A background of 1000, a foreground
    // of 8000 and 100 samples give 21800 * 750 = 16350000.
    const double unevenness =
        (texture.background + texture.foreground + double{ring_sample_cost} * judge.background_samples()) *
        unevenness_weight;
    // Sharp edges raise the right side and uneven grey the left, so an even mark with crisp edges
    // stays. Equality keeps the box.
    const bool kept = unevenness <= factor * photo;
    trace_decision(
        log, kept ? "<ZN_BOXES_GOOD>\n" : "<ZN_BOXES_DROP_GRADIENT>\n", page, box, [&](std::ostream& out) {
            if (kept) explain_contrast(out);
            out << "dbl_photo=" << photo << " * factor_photo=" << factor
                << " [lessThan] ( dbl_backg=" << texture.background << " + dbl_foreg=" << texture.foreground
                << " + iil_nb=" << judge.background_samples() << " ) * 750\n"
                << "diff=" << factor * photo - unevenness << "\n";
        });
    return !kept;
}

}  // namespace talmir

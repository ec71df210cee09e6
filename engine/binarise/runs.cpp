/*
 * Runs a binarisation from a page request to finished bits. Each run opens the zone, checks the
 * bitmap, gathers the acquisition settings from the handle, binarises, and applies the colour
 * dropout last. The global, edge block and gradient methods differ in the step they hand to `run`.
 * Since `run` copies `smooth` out of the handle, any rise must come before it.
 */
#include "engine/binarise/runs.h"

#include "engine/binarise/gradient/bands.h"
#include "engine/binarise/source/acquisition.h"
#include "engine/binarise/source/dropout.h"
#include "engine/binarise/threshold/edge_block.h"
#include "engine/binarise/threshold/global.h"
#include "engine/core/boundary.h"

namespace talmir {
namespace {

constexpr uint8_t one_shot_smooth = 248;
constexpr int smooth_rise = 2;

/// Hosts rely on the rise being kept in the handle, so it adds up from run to run.
void raise_smooth(bi_handle& handle)
{
    // A smoothing of 0 stays 0. The cap matters because 254 + 2 would wrap to 0 in a byte.
    if (handle.smooth) handle.smooth = static_cast<uint8_t>(std::min(handle.smooth + smooth_rise, UINT8_MAX));
}

void by_edge_blocks(const bi_handle& handle, ConstGrey grey, Bitmap bitmap)
{
    bi_edge_threshold({handle.delta1, handle.delta2, handle.black1, handle.black2, handle.sigma}, grey,
                      bitmap);
}

void by_gradients(const bi_handle& handle, ConstGrey grey, Bitmap bitmap)
{
    const GradlParams params{.fill_mean = handle.fill_mean,
                             .internal_gaussian_smoothing = handle.internal_gaussian_smoothing,
                             .delta1 = handle.delta1,
                             .delta2 = handle.delta2,
                             .black1 = handle.black1,
                             .black2 = handle.black2,
                             .normalize_magnitude = Normalisation{handle.normalize_magnitude}};
    bi_gradl_threaded(params, grey, bitmap, handle.nb_threads);
}

/// The threshold method. Otsu's level counts the grey levels while the zone is acquired. At a given level,
/// rows that are final as they arrive are binarised at once, and the zone is never kept.
void by_global_level(uint8_t level, const PageZone& page, const Acquisition& settings, Bitmap bitmap)
{
    if (level == 0) {
        // Level 0 asks for Otsu's level. The counter is filled during acquisition, so its levels
        // are read only after that.
        LevelCounter levels(int64_t{page.height()} * page.width());
        const GreyPlane grey = bi_acquire_grey(page, settings, &levels);
        return threshold_at_otsu_level(levels.levels(), grey, bitmap);
    }
    // Where later steps can still change a row, the whole zone has to be acquired before the level
    // is applied.
    if (!rows_arrive_final(page, settings))
        return bi_threshold_fixed(level, bi_acquire_grey(page, settings), bitmap);
    page.for_each_row([&](int y, const uint8_t* pixels) {
        // Each row is passed as an image one pixel high, together with the matching row of the
        // bitmap.
        bi_threshold_fixed(level, {pixels, 1, bitmap.width, bitmap.width}, bitmap.rows(y, y + 1));
    });
}

using Method = void (*)(const bi_handle&, ConstGrey, Bitmap);

/// `binarise(page, settings, bitmap)` acquires the zone and binarises it.
template <class Binarise>
void run(const bi_handle& handle, const PageRequest& request, int resolution, uint8_t* bits,
         Binarise binarise)
{
    const PageZone page(handle.reader, request.image, request.kind, request.width, request.zone);
    const Bitmap bitmap = checked_bitmap(bits, page.height(), page.width(), word_stride(page.width()));
    // A callback without a context counts as no dropout.
    const bool drops_out = page.is_colour() && handle.dropout_callback && handle.dropout_context;
    // Dropout needs a line reader; this is checked before any bit is written.
    require(!drops_out || handle.reader);

    const Acquisition settings{handle.smooth, handle.undithering, resolution, handle.nb_threads,
                               handle.image_source.pixels};
    binarise(page, settings, bitmap);
    // The dropout works on the finished bitmap, so it has to follow the binarisation.
    if (drops_out) bi_apply_dropout(handle.dropout_callback, handle.dropout_context, page, bitmap);
}

// For the methods that need the whole grey zone at once.
void run(Method method, const bi_handle& handle, const PageRequest& request, int resolution, uint8_t* bits)
{
    run(handle, request, resolution, bits,
        [&](const PageZone& page, const Acquisition& settings, Bitmap bitmap) {
            method(handle, bi_acquire_grey(page, settings), bitmap);
        });
}

}  // namespace

// The image arrives as grey levels, so `smooth` is not applied here. The rise, made even for an
// empty image, only shows in later runs with the same handle.
void binarise_grey(bi_handle& handle, ConstGrey grey, Bitmap bitmap)
{
    const bool gradient = handle.method == BinariseMethod::gradient;
    if (gradient) raise_smooth(handle);
    if (!grey.empty()) (gradient ? by_gradients : by_edge_blocks)(handle, grey, bitmap);
}

// Uses the global level whatever method the handle names.
void bi_threshold_run(bi_handle& handle, const PageRequest& page, uint8_t* bitmap)
{
    raise_smooth(handle);
    run(handle, page, default_resolution, bitmap,
        [&](const PageZone& zone, const Acquisition& settings, Bitmap bits) {
            by_global_level(handle.thresh, zone, settings, bits);
        });
}

// Leaves the handle as it is: this method does not raise the smoothing.
void bi_edge_block_run(const bi_handle& handle, const PageRequest& page, uint8_t* bitmap)
{
    run(by_edge_blocks, handle, page, default_resolution, bitmap);
}

void bi_gradl_run(bi_handle& handle, const PageRequest& page, uint8_t* bitmap)
{
    // This comes before the rise, so a handle set to edge blocks keeps its smoothing. It also
    // drops the resolution of the page in favour of the default.
    if (handle.method == BinariseMethod::edge_block) return bi_edge_block_run(handle, page, bitmap);
    raise_smooth(handle);
    run(by_gradients, handle, page, page.resolution, bitmap);
}

// Mode 0 neither smooths nor undithers, mode 1 only smooths, and any other value does both. The
// remaining settings keep their defaults, among them the gradient method.
bi_handle one_shot_handle(int32_t mode, bi_line_reader reader)
{
    bi_handle handle;
    handle.reader = reader;
    handle.smooth = mode != 0 ? one_shot_smooth : 0;
    handle.undithering = mode != 0 && mode != 1;
    return handle;
}

void set_brightness(bi_handle& handle, uint8_t brightness)
{
    handle.black1 = brightness;
    // The block floor is three quarters of the fill level: 64 gives 48.
    handle.black2 = static_cast<uint8_t>(brightness * 3 / 4);
}

void set_contrast(bi_handle& handle, uint8_t contrast)
{
    constexpr int gap = 8;
    handle.delta1 = std::max<uint8_t>(contrast, 1);
    // Keeps `delta2` from 1 up to `delta1`. A contrast of 40 gives 32. Below 16 the gap would
    // leave too little, so half is taken, rounded up: 15 gives 8, as does 16, and 0 is first
    // raised to 1.
    handle.delta2 =
        static_cast<uint8_t>(handle.delta1 < 2 * gap ? (handle.delta1 + 1) / 2 : handle.delta1 - gap);
}

int32_t bi_gradl_alt(int32_t mode, bi_line_reader reader, const PageRequest& page, uint8_t* bitmap)
{
    constexpr uint8_t brightness = 64;
    return guarded([&] {
        // The handle lives for this one run, so rises do not add up between calls: with a mode
        // other than 0 the smoothing is 248 + 2 = 250 each time. The contrasts stay at their
        // defaults.
        bi_handle handle = one_shot_handle(mode, reader);
        set_brightness(handle, brightness);
        bi_gradl_run(handle, page, bitmap);
    });
}

}  // namespace talmir

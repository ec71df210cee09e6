/*
 * Offers the binarisation as plain functions around a handle: setters gather the settings, and a
 * run then takes them together with an image and writes a bitmap. The functions that take a mode
 * instead of a handle build a temporary one and follow the same path. Settings stay on a handle
 * between runs, so each run sees what earlier calls left there.
 */
#include "common/image/util/utf8.h"
#include "engine/binarise/runs.h"
#include "engine/binarise/source/acquisition.h"
#include "engine/core/boundary.h"

using namespace talmir;

bi_handle* bi_setup(bi_line_reader reader)
{
    return guarded([&] {
        // The caller owns the handle and gives it back through `bi_upset`, once and after its last
        // use.
        auto* handle = new bi_handle;
        handle->reader = reader;
        return handle;
    });
}

int32_t bi_upset(bi_handle* handle)
{
    // Deleting null does nothing, so a null handle also yields `status_ok`.
    delete handle;
    return status_ok;
}

int32_t bi_set_smooth(bi_handle* handle, uint8_t value)
{
    // The member pointer tells one shared helper which field to set. No condition on the value is
    // passed along, unlike for the thread count.
    return set_setting(handle, &bi_handle::smooth, value);
}

int32_t bi_set_thresh(bi_handle* handle, uint8_t value)
{
    return set_setting(handle, &bi_handle::thresh, value);
}

int32_t bi_set_delta1(bi_handle* handle, uint8_t value)
{
    // `bi_gradl_pipeline` adds 8 to the `delta1` of its parameters, and from 247 upwards it looks
    // for no edges: 246 becomes 254, but 247 would reach 255.
    return set_setting(handle, &bi_handle::delta1, value);
}

int32_t bi_set_delta2(bi_handle* handle, uint8_t value)
{
    return set_setting(handle, &bi_handle::delta2, value);
}

int32_t bi_set_black1(bi_handle* handle, uint8_t value)
{
    // When `bi_gradl_band` marks pixels, the `black1` of its parameters has an effect only if it
    // is above their `black2`.
    return set_setting(handle, &bi_handle::black1, value);
}

int32_t bi_set_black2(bi_handle* handle, uint8_t value)
{
    return set_setting(handle, &bi_handle::black2, value);
}

int32_t bi_set_fill_mean(bi_handle* handle, uint8_t value)
{
    return set_setting(handle, &bi_handle::fill_mean, value);
}

int32_t bi_set_undithering(bi_handle* handle, uint8_t value)
{
    return set_setting(handle, &bi_handle::undithering, value);
}

int32_t bi_set_satur(bi_handle* handle, uint8_t value)
{
    return set_setting(handle, &bi_handle::satur, value);
}

int32_t bi_set_sigma(bi_handle* handle, uint8_t value)
{
    return set_setting(handle, &bi_handle::sigma, value);
}

int32_t bi_set_internal_gaussian_smoothing(bi_handle* handle, uint8_t value)
{
    return set_setting(handle, &bi_handle::internal_gaussian_smoothing, value);
}

int32_t bi_set_normalize_magnitude(bi_handle* handle, uint8_t value)
{
    return set_setting(handle, &bi_handle::normalize_magnitude, value);
}

int32_t bi_set_brightness(bi_handle* handle, uint8_t value)
{
    // Brightness and contrast go through functions of their own rather than a member pointer, so
    // the handle has to be checked here.
    return guarded([&] { set_brightness(checked(handle), value); });
}

int32_t bi_set_contrast(bi_handle* handle, uint8_t value)
{
    return guarded([&] { set_contrast(checked(handle), value); });
}

int32_t bi_set_nb_threads(bi_handle* handle, int32_t count)
{
    // The last argument is the condition for a valid count: 1 passes, 0 and negative counts do
    // not.
    return set_setting(handle, &bi_handle::nb_threads, count, count >= 1);
}

int32_t bi_set_dropout(bi_handle* handle, bi_dropout_callback callback, void* context)
{
    return guarded([&] {
        // The handle is checked here first, which is why the next line can use it directly. A
        // callback and its context belong together and are replaced together.
        checked(handle).dropout_callback = callback;
        handle->dropout_context = context;
    });
}

void bi_set_image_pointer(bi_handle* handle, const uint8_t* pixels)
{
    // A null handle is ignored, as there is no status to report it with. Only the pointer is kept,
    // so the pixels must outlive the runs that read them.
    if (handle) handle->image_source.pixels = pixels;
}

int32_t bi_set_debug_folder(bi_handle* handle, const char* folder)
{
    // `checked` yields a reference, and `&` turns it back into the pointer that the conversion
    // takes. The converted string is a new one, so the caller may release `folder` afterwards.
    return guarded([&] { checked(handle).debug_folder = common::utf8_to_wstring(&checked(folder)); });
}

int32_t bi_get_smooth(const bi_handle* handle, uint8_t* value)
{
    // The getters name their field by the same member pointer as the setters, and take a const
    // handle because reading changes nothing.
    return get_setting(handle, &bi_handle::smooth, value);
}

int32_t bi_get_thresh(const bi_handle* handle, uint8_t* value)
{
    return get_setting(handle, &bi_handle::thresh, value);
}

int32_t bi_get_delta1(const bi_handle* handle, uint8_t* value)
{
    return get_setting(handle, &bi_handle::delta1, value);
}

int32_t bi_get_delta2(const bi_handle* handle, uint8_t* value)
{
    return get_setting(handle, &bi_handle::delta2, value);
}

int32_t bi_get_black1(const bi_handle* handle, uint8_t* value)
{
    return get_setting(handle, &bi_handle::black1, value);
}

int32_t bi_get_black2(const bi_handle* handle, uint8_t* value)
{
    return get_setting(handle, &bi_handle::black2, value);
}

int32_t bi_get_satur(const bi_handle* handle, uint8_t* value)
{
    return get_setting(handle, &bi_handle::satur, value);
}

int32_t bi_get_sigma(const bi_handle* handle, uint8_t* value)
{
    return get_setting(handle, &bi_handle::sigma, value);
}

int32_t bi_thresh_do(bi_handle* handle, void* image, int32_t kind, int32_t width, int32_t x0, int32_t x1,
                     int32_t y0, int32_t y1, uint8_t* bitmap)
{
    return guarded([&] {
        // The inner braces form the zone, with both x bounds before the y bounds. No resolution is
        // given, so that member keeps its default.
        bi_threshold_run(checked(handle), {image, kind, width, {x0, x1, y0, y1}}, bitmap);
    });
}

int32_t bi_gradl_do(bi_handle* handle, void* image, int32_t kind, int32_t width, int32_t x0, int32_t x1,
                    int32_t y0, int32_t y1, uint8_t* bitmap)
{
    return guarded([&] { bi_gradl_run(checked(handle), {image, kind, width, {x0, x1, y0, y1}}, bitmap); });
}

int32_t bi_gradl_do_sobel(bi_handle* handle, void* image, int32_t kind, int32_t width, int32_t x0, int32_t x1,
                          int32_t y0, int32_t y1, uint8_t* bitmap)
{
    return guarded([&] {
        bi_edge_block_run(checked(handle), {image, kind, width, {x0, x1, y0, y1}}, bitmap);
    });
}

int32_t bi_gradl_do_debug(bi_handle* handle, void* image, int32_t kind, int32_t width, int32_t x0, int32_t x1,
                          int32_t y0, int32_t y1, uint8_t* bitmap, const char* folder)
{
    // The folder is set first, and if that fails nothing is run. It is not reset here afterwards,
    // so it stays on the handle for later runs.
    if (bi_set_debug_folder(handle, folder) != status_ok) return status_failed;
    return bi_gradl_do(handle, image, kind, width, x0, x1, y0, y1, bitmap);
}

int32_t bi_gradl_do_with_resolution(bi_handle* handle, void* image, int32_t kind, int32_t height,
                                    int32_t width, int32_t resolution, uint8_t* bitmap)
{
    return guarded([&] {
        // The zone is the whole page, from 0 to `width` and 0 to `height`. Note that the height
        // comes before the width in the parameters.
        bi_gradl_run(checked(handle), {image, kind, width, {0, width, 0, height}, resolution}, bitmap);
    });
}

int32_t bi_grey_gradl_do(bi_handle* handle, const uint8_t* grey, int32_t height, int32_t width,
                         uint8_t* bitmap)
{
    return guarded([&] {
        // The grey rows must follow each other without padding, since the width also serves as
        // their stride. The bitmap's rows are `word_stride(width)` apart instead.
        binarise_grey(checked(handle), checked_grey(grey, height, width, width),
                      checked_bitmap(bitmap, height, width, word_stride(width)));
    });
}

int32_t bi_thresh(int32_t mode, uint8_t threshold, bi_line_reader reader, void* image, int32_t kind,
                  int32_t width, int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint8_t* bitmap)
{
    // The two nulls stand for the callback and its context.
    return bi_thresh_dropout(mode, threshold, reader, image, nullptr, nullptr, kind, width, x0, x1, y0, y1,
                             bitmap);
}

int32_t bi_thresh_dropout(int32_t mode, uint8_t threshold, bi_line_reader reader, void* image,
                          bi_dropout_callback callback, void* context, int32_t kind, int32_t width,
                          int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint8_t* bitmap)
{
    // The handle lives on the stack and ends with this call, so none of its settings carry over to
    // another. The setter gets its address, which is never null.
    bi_handle handle = one_shot_handle(mode, reader);
    handle.thresh = threshold;
    bi_set_dropout(&handle, callback, context);
    return bi_thresh_do(&handle, image, kind, width, x0, x1, y0, y1, bitmap);
}

int32_t bi_gradl(int32_t mode, bi_line_reader reader, void* image, int32_t kind, int32_t width, int32_t x0,
                 int32_t x1, int32_t y0, int32_t y1, uint8_t* bitmap)
{
    return bi_gradl_dropout(mode, reader, image, nullptr, nullptr, kind, width, x0, x1, y0, y1, bitmap);
}

int32_t bi_gradl_dropout(int32_t mode, bi_line_reader reader, void* image, bi_dropout_callback callback,
                         void* context, int32_t kind, int32_t width, int32_t x0, int32_t x1, int32_t y0,
                         int32_t y1, uint8_t* bitmap)
{
    constexpr uint8_t brightness = 128;
    bi_handle handle = one_shot_handle(mode, reader);
    // This comes after the mode has shaped the handle and before the run, which reads the settings
    // as they then stand.
    set_brightness(handle, brightness);
    bi_set_dropout(&handle, callback, context);
    return bi_gradl_do(&handle, image, kind, width, x0, x1, y0, y1, bitmap);
}

int32_t bi_color2greybuf(uint8_t smooth, bi_line_reader reader, void* image, const bi_image_source* source,
                         int32_t kind, int32_t width, int32_t resolution, int32_t x0, int32_t x1, int32_t y0,
                         int32_t y1, uint8_t* grey, int32_t grey_size, int32_t threads, uint8_t undithering)
{
    return guarded([&] {
        const PageZone page(reader, image, kind, width, {x0, x1, y0, y1});
        // The buffer may be smaller than the zone but not larger, or the copy would read past the
        // pixels. The product is 64 bits wide, as 50000 x 50000 exceeds an `int32_t`. A null
        // `grey` passes only with a size of 0.
        require(checked_size(grey_size) <= int64_t{page.height()} * page.width());
        require(grey || grey_size == 0);
        const Acquisition settings{smooth, undithering != 0, resolution, threads,
                                   source ? source->pixels : nullptr};
        // The acquired plane is a temporary that lasts until the end of this statement, so its
        // data must be copied within it. With a smaller `grey_size`, only the first bytes are
        // copied.
        std::copy_n(bi_acquire_grey(page, settings).data, grey_size, grey);
    });
}

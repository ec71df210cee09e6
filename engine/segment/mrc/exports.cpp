/*
 * The C interface of the segmentation. A caller sets up a handle, changes its settings, runs it on
 * pages and releases it at the end. The runs and the recomposition check raw pointers and sizes,
 * wrap them in views or a `Segmentation`, and work inside `guarded`, which turns the outcome into
 * a status. Layers are written either to the caller's buffers or, in the `mem` variants, to memory
 * handed over to the caller, who gives it back through `mrc_free_image`.
 */
#include "engine/segment/mrc/recomposition.h"
#include "engine/segment/mrc/segmentation.h"

using namespace talmir;

namespace {

// The type is also the number of channels, one byte each: 1 for grey and 3 for colour.
bool is_page_type(int32_t type)
{
    return type == 1 || type == 3;
}

/// The view of a caller's packed image of at least one pixel.
template <int Channels, class Byte>
View<Byte, 8 * Channels> checked_packed(Byte* data, int32_t height, int32_t width)
{
    // Checked before the view exists, so the code behind it can rely on a first pixel.
    require(data && height >= 1 && width >= 1);
    // Rows follow each other without padding: 100 pixels of 3 channels give a stride of 300.
    // Widening `Channels` first keeps the product out of 32-bit arithmetic where pointers have 64
    // bits.
    return {data, height, width, ptrdiff_t{Channels} * width};
}

}  // namespace

mrc_handle* mrc_setup()
{
    return guarded([] { return new mrc_handle; });
}

// The same kind of handle as from `mrc_setup`, so one handle can serve both families of runs.
mrc_handle* mrc_setup_mem()
{
    return mrc_setup();
}

// A null handle is fine, as `delete` ignores it. The logger goes with the handle, but the callback
// context is a plain pointer and stays the caller's.
void mrc_upset(mrc_handle* handle)
{
    delete handle;
}

// The handle is not used, so layers can still be freed after it is gone.
int32_t mrc_free_image(const mrc_handle*, uint8_t* layer)
{
    talmir_free(layer);
    return status_ok;
}

// Like most setters here, this names the field by a member pointer and leaves the rest to
// `set_setting`. No condition on the value is given.
int32_t mrc_set_inverted_text(mrc_handle* handle, uint8_t value)
{
    return set_setting(handle, &mrc_handle::inverted_text, value);
}

int32_t mrc_set_binarize_method(mrc_handle* handle, uint8_t value)
{
    // What is stored is a flag, so 2 and 200 both pass on 1. The condition in the last argument is
    // false for the value 1 alone.
    return set_setting(handle, &mrc_handle::binarize_method, value != 0, value != 1);
}

int32_t mrc_set_smooth(mrc_handle* handle, uint8_t value)
{
    return set_setting(handle, &mrc_handle::smooth, value);
}

int32_t mrc_set_brightness(mrc_handle* handle, uint8_t value)
{
    return set_setting(handle, &mrc_handle::brightness, value);
}

int32_t mrc_set_contrast(mrc_handle* handle, uint8_t value)
{
    return set_setting(handle, &mrc_handle::contrast, value);
}

int32_t mrc_set_max_height(mrc_handle* handle, uint16_t value)
{
    return set_setting(handle, &mrc_handle::max_height, value);
}

int32_t mrc_set_max_thickness(mrc_handle* handle, uint16_t value)
{
    return set_setting(handle, &mrc_handle::max_thickness, value);
}

int32_t mrc_set_min_pixels(mrc_handle* handle, uint8_t value)
{
    return set_setting(handle, &mrc_handle::min_pixels, value);
}

int32_t mrc_set_min_contrast(mrc_handle* handle, uint8_t value)
{
    return set_setting(handle, &mrc_handle::min_contrast, value);
}

int32_t mrc_set_factor_photo(mrc_handle* handle, uint16_t value)
{
    return set_setting(handle, &mrc_handle::factor_photo, value);
}

int32_t mrc_set_factor_foreground(mrc_handle* handle, uint16_t value)
{
    return set_setting(handle, &mrc_handle::factor_foreground, value);
}

int32_t mrc_set_factor_background(mrc_handle* handle, uint16_t value)
{
    return set_setting(handle, &mrc_handle::factor_background, value);
}

int32_t mrc_set_factor_mask(mrc_handle* handle, uint16_t value)
{
    return set_setting(handle, &mrc_handle::factor_mask, value);
}

int32_t mrc_set_fill_foreground_local(mrc_handle* handle, uint16_t value)
{
    // The last argument is the condition on the value: only 0 and 1 meet it.
    return set_setting(handle, &mrc_handle::fill_foreground_local, value, value <= 1);
}

int32_t mrc_set_fnct_callback_mask(mrc_handle* handle, mrc_mask_callback callback, void* context)
{
    // The context goes in before the callback that will receive it. This first status can be
    // dropped, because the second call gets the same handle. The two steps are not atomic, so do
    // not change them during a run.
    set_setting(handle, &mrc_handle::callback_context, context);
    return set_setting(handle, &mrc_handle::mask_callback, callback);
}

int32_t mrc_do_segment_with_threads(const mrc_handle* handle, int32_t type, const uint8_t* page,
                                    uint8_t* one_bit, int32_t height, int32_t width, int32_t one_bit_stride,
                                    uint8_t* mask, int32_t mask_height, int32_t mask_width,
                                    int32_t mask_stride, uint8_t* foreground, int32_t fg_height,
                                    int32_t fg_width, uint8_t* background, int32_t bg_height,
                                    int32_t bg_width, int32_t threads)
{
    return guarded([&] {
        // Must precede the job, which dereferences the handle below. `one_bit` is left out of the
        // check, so a null one is passed on to `segment_page`.
        require(is_page_type(type) && handle && page && mask && foreground && background);
        // The job belongs to this call alone, while the handle is only read.
        Segmentation job{type,
                         page,
                         {one_bit, height, width, one_bit_stride},
                         {mask, mask_height, mask_width},
                         mask_stride,
                         {foreground, fg_height, fg_width},
                         {background, bg_height, bg_width},
                         threads};
        segment_page(*handle, job);
    });
}

int32_t mrc_do_segment(const mrc_handle* handle, int32_t type, const uint8_t* page, uint8_t* one_bit,
                       int32_t height, int32_t width, int32_t one_bit_stride, uint8_t* mask,
                       int32_t mask_height, int32_t mask_width, int32_t mask_stride, uint8_t* foreground,
                       int32_t fg_height, int32_t fg_width, uint8_t* background, int32_t bg_height,
                       int32_t bg_width)
{
    return mrc_do_segment_with_threads(handle, type, page, one_bit, height, width, one_bit_stride, mask,
                                       mask_height, mask_width, mask_stride, foreground, fg_height, fg_width,
                                       background, bg_height, bg_width, 1);
}

int32_t mrc_do_segment_mem_with_threads(const mrc_handle* handle, int32_t type, const uint8_t* page,
                                        uint8_t* one_bit, int32_t height, int32_t width,
                                        int32_t one_bit_stride, uint8_t** mask, int32_t mask_height,
                                        int32_t mask_width, int32_t mask_stride, uint8_t** foreground,
                                        int32_t fg_height, int32_t fg_width, uint8_t** background,
                                        int32_t bg_height, int32_t bg_width, int32_t threads)
{
    return guarded([&] {
        // If this fails, the caller's three pointers keep their old values. Once it has passed
        // they are cleared, so a later failure leaves them null rather than stale.
        require(is_page_type(type) && handle && page && mask && foreground && background);
        *mask = *foreground = *background = nullptr;
        // Null layers, with the sizes still given, mark those for which the caller has no buffer.
        Segmentation job{type,
                         page,
                         {one_bit, height, width, one_bit_stride},
                         {nullptr, mask_height, mask_width},
                         mask_stride,
                         {nullptr, fg_height, fg_width},
                         {nullptr, bg_height, bg_width},
                         threads};
        // The layers are released to the caller only after this has returned. If it throws, the
        // job still owns whatever it holds and nothing is handed out.
        segment_page(*handle, job);
        *mask = job.mask.release();
        *foreground = job.foreground.release();
        *background = job.background.release();
    });
}

int32_t mrc_do_segment_mem(const mrc_handle* handle, int32_t type, const uint8_t* page, uint8_t* one_bit,
                           int32_t height, int32_t width, int32_t one_bit_stride, uint8_t** mask,
                           int32_t mask_height, int32_t mask_width, int32_t mask_stride, uint8_t** foreground,
                           int32_t fg_height, int32_t fg_width, uint8_t** background, int32_t bg_height,
                           int32_t bg_width)
{
    return mrc_do_segment_mem_with_threads(handle, type, page, one_bit, height, width, one_bit_stride, mask,
                                           mask_height, mask_width, mask_stride, foreground, fg_height,
                                           fg_width, background, bg_height, bg_width, 1);
}

int32_t mrc_recompose(int32_t type, const uint8_t* mask, int32_t mask_height, int32_t mask_width,
                      int32_t mask_stride, const uint8_t* foreground, int32_t fg_height, int32_t fg_width,
                      const uint8_t* background, int32_t bg_height, int32_t bg_width, uint8_t* page)
{
    // An empty mask means an empty page, so this succeeds before any pointer is looked at.
    if (mask_height < 1 || mask_width == 0) return status_ok;
    // The channel count must be known at compile time, hence a lambda with a template parameter,
    // which has to be called through `operator()`. The page takes its size from the mask, whereas
    // the two layers have sizes of their own.
    const auto with_channels = [&]<int Channels>() {
        recompose<Channels>(checked_bitmap(mask, mask_height, mask_width, mask_stride),
                            checked_packed<Channels>(foreground, fg_height, fg_width),
                            checked_packed<Channels>(background, bg_height, bg_width),
                            checked_packed<Channels>(page, mask_height, mask_width));
    };
    // The views are built within `guarded` too, so a failed check becomes a status.
    return guarded([&] { type == 1 ? with_channels.operator()<1>() : with_channels.operator()<3>(); });
}

// Scenarios of MRC segmentation.
#include "tests/scenarios/scenarios.h"

namespace talmir::test {
namespace {

// Only the bytes that hold pixels are noted: a width of 10 gives (10 + 7) / 8 = 2 bytes a row,
// whatever the stride. Bytes after those don't count in the outcome. The row index is a `size_t`,
// so the offset isn't computed in 32 bits where `size_t` is wider.
int32_t note_mask(void* trial, const uint8_t* mask, uint32_t height, uint32_t width, uint32_t stride)
{
    for (size_t y = 0; y < height; ++y) {
        static_cast<Trial*>(trial)->note_bytes(mask + y * stride, (width + 7) / 8);
    }
    return 0;
}

/// The page's size, twice that, or any up to twice.
Size mask_size(Trial& trial, Size page)
{
    // A factor of 0 stands for a free choice. For a page 100 high, 1 gives 100, 2 gives 200 and 0
    // gives 1 to 200.
    const int factor = trial.pick({1, 1, 2, 0});
    const auto extent = [&](int of_page) {
        // Halving the limit first lets both doublings below fit in an int.
        const int once = std::min(of_page, INT_MAX / 2);
        return trial.roughly(factor ? factor * once : trial.between(1, 2 * once));
    };
    return {extent(page.height), extent(page.width)};
}

Size layer_size(Trial& trial, Size page, Size mask)
{
    // A divisor of 0 again means any size up to the limit. With a limit of 100, a divisor of 3
    // gives 33; with a limit of 2, a divisor of 4 would give 0, which is raised to 1.
    const int divisor = trial.between(0, 4);
    const auto extent = [&](int most) {
        return trial.roughly(divisor ? std::max(most / divisor, 1) : trial.between(1, most));
    };
    // The limit is the lesser of page and mask, so a layer exceeds neither unless `roughly` makes
    // it.
    return {extent(std::min(page.height, mask.height)), extent(std::min(page.width, mask.width))};
}

/// Notes a layer that the library allocated, and releases it.
void consume(Trial& trial, const mrc_handle* handle, const Image& layer)
{
    // The bytes must be noted before the release. A null layer has none to note, but it still goes
    // to `mrc_free_image`, whose result is noted either way.
    if (layer.data) trial.note_bytes(layer.data, static_cast<size_t>(layer.height) * layer.stride);
    trial.note(mrc_free_image(handle, layer.data));
}

}  // namespace

// The caller owns the handle and must end it with `mrc_upset`, after the last `segment_with` that
// uses it.
mrc_handle* set_up_mrc(Trial& trial)
{
    mrc_handle* handle = trial.call(trial.pick({mrc_setup, mrc_setup_mem}));
    for (const auto setter : {mrc_set_binarize_method, mrc_set_inverted_text}) {
        trial.maybe_set(setter, handle, 0, 2);
    }
    for (const auto setter : {mrc_set_smooth, mrc_set_min_pixels}) trial.maybe_set(setter, handle, 0, 8);
    for (const auto setter : {mrc_set_brightness, mrc_set_contrast, mrc_set_min_contrast}) {
        trial.maybe_set(setter, handle, 0, 100);
    }
    for (const auto setter : {mrc_set_max_height, mrc_set_max_thickness}) {
        trial.maybe_set(setter, handle, 0, 40);
    }
    for (const auto setter :
         {mrc_set_factor_photo, mrc_set_factor_foreground, mrc_set_factor_background, mrc_set_factor_mask}) {
        trial.maybe_set(setter, handle, 0, trial.pick({0, 2000, 2000, 2000}));
    }
    trial.maybe_set(mrc_set_fill_foreground_local, handle, 0, 1);
    return handle;
}

void segment_with(Trial& trial, const mrc_handle* handle)
{
    // The type is also the number of bytes to a pixel, hence the `8 * type` below: 8 bits for 1
    // and 24 for 3.
    const int type = trial.pick({1, 3});
    const Size size = trial.size();
    const Image page = trial.page(size, 8 * type, Rows::packed);
    // Shares `size` with the page because the call passes a single height and width for both.
    const Image one_bit = trial.chance(25) ? trial.page(size, 1, Rows::loose_words) : Image{};
    // The mask comes before the layers, whose sizes are limited by its own.
    Image mask = trial.blank(mask_size(trial, size), 1, Rows::loose_words);
    Image fg = trial.blank(layer_size(trial, size, mask.size()), 8 * type, Rows::packed);
    Image bg = trial.blank(layer_size(trial, size, mask.size()), 8 * type, Rows::packed);

    // The last three arguments are buffers for the plain exports and addresses of pointers for
    // those with `_mem`. Taking them as `auto` lets one long argument list serve all four exports.
    const auto run = [&](auto plain, auto threaded, auto mask_data, auto fg_data, auto bg_data) {
        const auto call = [&](auto function, auto... threads) {
            trial.call(function, handle, type, page.data, one_bit.data, size.height, size.width,
                       one_bit.stride, mask_data, mask.height, mask.width, mask.stride, fg_data, fg.height,
                       fg.width, bg_data, bg.height, bg.width, threads...);
        };
        // The number of threads is drawn only when it is used, so the plain call takes no choice
        // for it.
        trial.chance(50) ? call(plain) : call(threaded, trial.threads());
    };
    if (trial.chance(50)) {
        return run(mrc_do_segment, mrc_do_segment_with_threads, mask.data, fg.data, bg.data);
    }

    // The `_mem` exports write the layers' addresses into these pointers. Clearing them first
    // means that a layer left unset stays null, and `consume` doesn't take the blank buffer for
    // one the library allocated. The sizes and strides chosen above still apply.
    mask.data = fg.data = bg.data = nullptr;
    run(mrc_do_segment_mem, mrc_do_segment_mem_with_threads, &mask.data, &fg.data, &bg.data);
    for (const Image& layer : {mask, fg, bg}) consume(trial, handle, layer);
}

void segment(Trial& trial)
{
    mrc_handle* handle = set_up_mrc(trial);
    // `note_mask` casts its pointer back to a `Trial`, so the address given here must be that of
    // the trial itself, and it must outlive the segmentation.
    if (trial.chance(50)) trial.call(mrc_set_fnct_callback_mask, handle, note_mask, &trial);
    segment_with(trial, handle);
    mrc_upset(handle);
}

void recompose(Trial& trial)
{
    // Any type but 1 is colour, so a type that goes wrong needs the larger buffers.
    const int type = trial.misbehaves(100) ? 3 : trial.pick({1, 3});
    // The mask sets the size of the result: the call passes no measures for the output buffer,
    // which is therefore made with the mask's size and the layers' depth.
    const Image mask = trial.page(trial.size(), 1, Rows::loose);
    const Image fg = trial.page(trial.size(), 8 * type, Rows::packed);
    const Image bg = trial.page(trial.size(), 8 * type, Rows::packed);
    trial.call(mrc_recompose, type, mask.data, mask.height, mask.width, mask.stride, fg.data, fg.height,
               fg.width, bg.data, bg.height, bg.width, trial.blank(mask.size(), 8 * type, Rows::packed).data);
}

}  // namespace talmir::test

// The settings of a segmentation, and the accessors that are not exported.
#pragma once

#include <memory>

#include "engine/core/boundary.h"
#include "engine/core/log/loggers.h"
#include "talmir.h"

/// Runs only read it.
struct mrc_handle {
    // Null until a callback is set. Being the sole owner, it also makes the handle impossible to
    // copy.
    std::unique_ptr<talmir::logger_holder> logger{};
    // `mrc_setup` creates the handle with a plain `new`, so these initialisers are the only source
    // of the defaults. A new field without one would start with an indeterminate value.
    uint8_t inverted_text = 1;
    uint8_t binarize_method = 0;
    uint8_t smooth = 6;
    uint8_t brightness = 0;
    // The default gives the binariser the two contrasts 40 and 32.
    uint8_t contrast = 40;
    uint16_t max_height = 128;
    uint16_t max_thickness = 16;
    uint8_t min_pixels = 4;
    uint8_t min_contrast = 32;
    uint16_t factor_photo = 1000;
    uint16_t factor_foreground = 1000;
    uint16_t factor_background = 1000;
    uint16_t factor_mask = 128;
    uint16_t fill_foreground_local = 1;
    uint16_t foreground_smoothing = 0;
    mrc_mask_callback mask_callback = nullptr;
    // Passed in by the caller along with the callback. The handle does not own it and never frees
    // it.
    void* callback_context = nullptr;
};

namespace talmir {

/// The number of smoothing passes over the foreground's brightness.
int32_t mrc_set_foreground_smoothing(mrc_handle* handle, uint16_t passes);

/// Sends the errors of the mask stage to `callback`. A null callback, like a failure, keeps the old logger.
int32_t mrc_set_logger_callback(mrc_handle* handle, logger_callback_5 callback, void* context);

// The field is a template argument rather than a parameter, so each getter is an ordinary function
// of a handle and a pointer, and its address can be taken.
template <auto Field, class Value>
int32_t mrc_getter(const mrc_handle* handle, Value* value)
{
    return get_setting(handle, Field, value);
}

// These are constant function pointers. No call is there to deduce `Value` from, so it is written
// out and matches the type of the field: a caller passes a `uint8_t` for this one, but a
// `uint16_t` for the heights and factors.
inline constexpr auto mrc_get_binarize_method = mrc_getter<&mrc_handle::binarize_method, uint8_t>;
inline constexpr auto mrc_get_smooth = mrc_getter<&mrc_handle::smooth, uint8_t>;
inline constexpr auto mrc_get_brightness = mrc_getter<&mrc_handle::brightness, uint8_t>;
inline constexpr auto mrc_get_contrast = mrc_getter<&mrc_handle::contrast, uint8_t>;
inline constexpr auto mrc_get_max_height = mrc_getter<&mrc_handle::max_height, uint16_t>;
inline constexpr auto mrc_get_max_thickness = mrc_getter<&mrc_handle::max_thickness, uint16_t>;
inline constexpr auto mrc_get_min_pixels = mrc_getter<&mrc_handle::min_pixels, uint8_t>;
inline constexpr auto mrc_get_min_contrast = mrc_getter<&mrc_handle::min_contrast, uint8_t>;
inline constexpr auto mrc_get_factor_photo = mrc_getter<&mrc_handle::factor_photo, uint16_t>;
inline constexpr auto mrc_get_factor_foreground = mrc_getter<&mrc_handle::factor_foreground, uint16_t>;
inline constexpr auto mrc_get_factor_background = mrc_getter<&mrc_handle::factor_background, uint16_t>;
inline constexpr auto mrc_get_factor_mask = mrc_getter<&mrc_handle::factor_mask, uint16_t>;
inline constexpr auto mrc_get_fill_foreground_local =
    mrc_getter<&mrc_handle::fill_foreground_local, uint16_t>;
inline constexpr auto mrc_get_foreground_smoothing = mrc_getter<&mrc_handle::foreground_smoothing, uint16_t>;

}  // namespace talmir

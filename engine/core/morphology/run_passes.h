// One-dimensional morphology along the rows or columns of a window of a 1-bit page, in place.
//
// Every line is computed from the window as it was before the pass. Pixels outside the window count as
// white and never change; the window must lie inside the rows and their padding. The cost hardly depends
// on `n`. A pass returns 0, at once when `n` is 0 or the window is empty; when memory runs out it reports
// that and returns -1 with the page unchanged.
#pragma once

#include "engine/core/log/report.h"
#include "engine/core/raster/views.h"

namespace talmir {

/// Blackens every white gap shorter than `n` that has black on both sides inside `window`.
int fill_gaps(logger_holder* log, Axis axis, int n, Bitmap page, Rect window);

/// Lengthens every black run by `n` at both ends.
int dilate_runs(logger_holder* log, Axis axis, int n, Bitmap page, Rect window);

/// Shortens every black run by `n` at both ends.
int erode_runs(logger_holder* log, Axis axis, int n, Bitmap page, Rect window);

/// Whitens every black run shorter than `n`.
int remove_short_runs(logger_holder* log, Axis axis, int n, Bitmap page, Rect window);

/// Whitens every black run longer than `n`; a negative `n` thus whitens them all.
int remove_long_runs(logger_holder* log, Axis axis, int n, Bitmap page, Rect window);

/// Lengthens every run of one pixel by `n`: along rows at both ends; along columns only upwards, and not
/// from the window's last row.
int dilate_single_pixels(logger_holder* log, Axis axis, int n, Bitmap page, Rect window);

/// A pass with its axis fixed.
template <auto Pass, Axis Along>
int pass_along(logger_holder* log, int n, Bitmap page, Rect window)
{
    return Pass(log, Along, n, page, window);
}

inline constexpr auto fill_gaps_h = pass_along<fill_gaps, Axis::horizontal>;
inline constexpr auto fill_gaps_v = pass_along<fill_gaps, Axis::vertical>;
inline constexpr auto dilate_runs_h = pass_along<dilate_runs, Axis::horizontal>;
inline constexpr auto dilate_runs_v = pass_along<dilate_runs, Axis::vertical>;
inline constexpr auto erode_runs_h = pass_along<erode_runs, Axis::horizontal>;
inline constexpr auto erode_runs_v = pass_along<erode_runs, Axis::vertical>;
inline constexpr auto remove_short_runs_h = pass_along<remove_short_runs, Axis::horizontal>;
inline constexpr auto remove_short_runs_v = pass_along<remove_short_runs, Axis::vertical>;
inline constexpr auto remove_long_runs_h = pass_along<remove_long_runs, Axis::horizontal>;
inline constexpr auto remove_long_runs_v = pass_along<remove_long_runs, Axis::vertical>;
inline constexpr auto dilate_single_pixels_h = pass_along<dilate_single_pixels, Axis::horizontal>;
inline constexpr auto dilate_single_pixels_v = pass_along<dilate_single_pixels, Axis::vertical>;

}  // namespace talmir

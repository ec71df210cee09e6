// Grey images to other sizes. `dst` is another image, of the size that each operation names.
#pragma once

#include "engine/binarise/blocks/grid.h"

namespace talmir {

/// The truncated mean of each block of k x k pixels. `dst` has `blocks_for(size, k)` rows and columns; the
/// last blocks are averaged over the pixels that they have.
void reduce_block_mean(int k, ConstGrey src, Grey dst);

template <int K>
void reduce_by(ConstGrey src, Grey dst)
{
    reduce_block_mean(K, src, dst);
}

inline constexpr auto reduce_by_2 = reduce_by<2>;
inline constexpr auto reduce_by_3 = reduce_by<3>;
inline constexpr auto reduce_by_4 = reduce_by<4>;

/// To `size_3_2` pixels along the axis: every other pixel is kept, and two are put between each such pair.
void upscale_3_2(Axis axis, ConstGrey src, Grey dst);

constexpr int64_t size_3_2(int64_t size)
{
    return (3 * size - 1) / 2;
}

/// To any size along the axis. Each source pixel gives the pixels that it overlaps their truncated shares.
void resample_area(Axis axis, ConstGrey src, Grey dst);

// To twice the size along the axis: each pixel followed by its mean with the next, or by a four-tap filter.
void upscale_2x(Axis axis, ConstGrey src, Grey dst);
void upscale_2x_cubic(Axis axis, ConstGrey src, Grey dst);

/// To twice the size both ways. Along rows a mean comes before its pixel, along columns after.
void upscale_2x_linear(ConstGrey src, Grey dst);

/// A resampler with its axis fixed.
template <auto Resample, Axis Along>
void resample_along(ConstGrey src, Grey dst)
{
    Resample(Along, src, dst);
}

inline constexpr auto upscale_3_2_horizontal = resample_along<upscale_3_2, Axis::horizontal>;
inline constexpr auto upscale_3_2_vertical = resample_along<upscale_3_2, Axis::vertical>;
inline constexpr auto resample_area_horizontal = resample_along<resample_area, Axis::horizontal>;
inline constexpr auto resample_area_vertical = resample_along<resample_area, Axis::vertical>;
inline constexpr auto upsample_area_horizontal = resample_area_horizontal;
inline constexpr auto upsample_area_vertical = resample_area_vertical;
inline constexpr auto upscale_2x_horizontal = resample_along<upscale_2x, Axis::horizontal>;
inline constexpr auto upscale_2x_vertical = resample_along<upscale_2x, Axis::vertical>;
inline constexpr auto upscale_2x_horizontal_cubic = resample_along<upscale_2x_cubic, Axis::horizontal>;
inline constexpr auto upscale_2x_vertical_cubic = resample_along<upscale_2x_cubic, Axis::vertical>;

}  // namespace talmir

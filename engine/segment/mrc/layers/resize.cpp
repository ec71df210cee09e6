/*
 * Brings an image to another size, by averaging 2 x 2 blocks or by bilinear interpolation. Both
 * functions go through the destination row by row and leave the work on whole rows to the vector
 * kernels. The interpolation first mixes two source rows into a buffer of 32-bit values, then
 * mixes neighbouring pixels of that buffer into each result.
 */
#include "engine/segment/mrc/layers/resize.h"

#include "engine/core/raster/sampling.h"
#include "engine/segment/mrc/layers/row_kernels.h"

namespace talmir {

template <int Channels>
void mrc_reduce_2x(ConstPixels<Channels> src, Pixels<Channels> dst)
{
    for (int y = 0; y < dst.height; ++y) {
        halve_rows(Channels, src.row(2 * y), src.row(2 * y + 1), dst.width, dst.row(y));
    }
}

// Nothing is rounded between the two directions, so the vertical one can go first, as a vector loop.
template <int Channels>
void mrc_rescale_bilinear(ConstPixels<Channels> src, Pixels<Channels> dst)
{
    if (src.bounds() == dst.bounds()) return copy_rows(src, dst);
    const SampleAxis rows(layer_fraction_bits, src.height, dst.height);
    const SampleAxis columns(layer_fraction_bits, src.width, dst.width);
    Buffer<int32_t> mixed_row(src.row_bytes());
    int32_t* mixed = mixed_row.data();

    for (int y = 0; y < dst.height; ++y) {
        const Sample& row = rows[y];
        mix_rows(src.row(row.first), src.row(row.second), row.first_weight, row.second_weight,
                 Channels * src.width, mixed);
        uint8_t* out = dst.row(y);
        for (const Sample at : columns) {
            const int32_t *left = mixed + Channels * at.first, *right = mixed + Channels * at.second;
            // Each direction scales the value by 2^11, so one shift by 22 undoes both. Even 255 *
            // 2^22 fits in 32 signed bits.
            for (int c = 0; c < Channels; ++c) *out++ = at.mix(left[c], right[c]) >> 2 * layer_fraction_bits;
        }
    }
}

template void mrc_reduce_2x<1>(ConstGrey, Grey);
template void mrc_reduce_2x<3>(ConstRgb, Rgb);
template void mrc_rescale_bilinear<1>(ConstGrey, Grey);
template void mrc_rescale_bilinear<3>(ConstRgb, Rgb);

}  // namespace talmir

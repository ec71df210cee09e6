/*
 * Changes the size of grey images. Reduction averages square blocks, while the enlargements, apart
 * from the two-way one, work along one axis through `map_lines`. Reads past the end of a `Line`
 * repeat its last pixel, which spares the filters their own border cases.
 */
#include "engine/binarise/grey/resampling.h"

#include <numeric>

#include "engine/binarise/blocks/block_rows.h"
#include "engine/binarise/grey/lines.h"

namespace talmir {

void reduce_block_mean(int k, ConstGrey src, Grey dst)
{
    const bool has_kernel = k >= 2 && k <= block_size;
    for (int row = 0; row < dst.height; ++row) {
        // Only full blocks go to the kernel. A width of 10 with k = 4 gives it two, and the loop
        // below averages the last block over its two columns. In a last row that is cut short, the
        // loop takes all.
        const int whole = has_kernel && src.height - row * k >= k ? src.width / k : 0;
        if (whole) means_of_blocks(src.rows(row * k, row * k + k), dst.row(row));
        for_each_block({whole, dst.width, row, row + 1}, k, src.bounds(), [&](int column, int, Rect block) {
            int64_t sum = 0;
            for (int y = block.y0; y < block.y1; ++y) {
                sum = std::accumulate(src.row(y) + block.x0, src.row(y) + block.x1, sum);
            }
            dst.row(row)[column] = static_cast<uint8_t>(sum / block.width() / block.height());
        });
    }
}

void upscale_3_2(Axis axis, ConstGrey src, Grey dst)
{
    map_lines(axis, src, dst, [](Line line, int i) {
        const int kept = i / 3 * 2, phase = i % 3;
        // Pixels 0, 100, 200 become 0, 75, 125, 200. With fewer than three source pixels left
        // there is no next kept pixel to lean on, so the rest is copied.
        if (phase == 0 || line.size - kept < 3) return line[kept + phase];
        return (3 * line[kept + 1] + line[phase == 1 ? kept : kept + 2]) / 4;
    });
}

void resample_area(Axis axis, ConstGrey src, Grey dst)
{
    // On a common scale a source pixel is `new_size` long and a result pixel as long as the source has
    // pixels.
    const int64_t new_size = axis == Axis::horizontal ? dst.width : dst.height;
    map_lines(axis, src, dst, [new_size](Line line, int64_t i) {
        const int64_t start = i * line.size, end = start + line.size;
        int64_t sum = 0;
        for (int64_t j = start / new_size; j * new_size < end; ++j) {
            // Each share is truncated by itself, so the result can fall short but never exceeds
            // 255. From three pixels to two, a flat 100 gives 66 + 33 = 99.
            sum += line[j] * (std::min(end, (j + 1) * new_size) - std::max(start, j * new_size)) / line.size;
        }
        return sum;
    });
}

void upscale_2x(Axis axis, ConstGrey src, Grey dst)
{
    // For even i both terms are the same pixel, which therefore comes through unchanged.
    map_lines(axis, src, dst, [](Line line, int i) { return (line[i / 2] + line[i / 2 + i % 2]) / 2; });
}

void upscale_2x_cubic(Axis axis, ConstGrey src, Grey dst)
{
    constexpr int unit = 192;
    // Each row of taps adds up to `unit`, so flat areas keep their level. The negative taps can
    // overshoot at edges, hence the clamp.
    static constexpr int taps[2][4] = {{-15, 165, 51, -9}, {-9, 51, 165, -15}};
    map_lines(axis, src, dst, [](Line line, int i) {
        int sum = 0;
        for (int tap = 0; tap < 4; ++tap) sum += taps[i % 2][tap] * line[i / 2 - 2 + tap];
        return std::clamp(sum / unit, 0, UINT8_MAX);
    });
}

void upscale_2x_linear(ConstGrey src, Grey dst)
{
    const auto widened = [&](int y, int x) {
        const Line row{src.row(std::min(y, src.height - 1)), 1, src.width};
        // An odd x reads the same pixel twice and keeps it; an even x averages it with the one
        // before.
        return (row[x / 2 + x % 2 - 1] + row[x / 2]) / 2;
    };
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            dst.row(y)[x] = static_cast<uint8_t>((widened(y / 2, x) + widened(y / 2 + y % 2, x)) / 2);
        }
    }
}

}  // namespace talmir

/*
 * Prepares a stencil so that positions can be tested by whole words, and picks the probes that
 * reject most of the work early when no miss is allowed.
 */
#include "engine/segment/pattern/stencil.h"

#include "engine/core/raster/row_runs.h"

namespace talmir {
namespace {

// This must stay a multiple of the group size, because sieve reads whole groups without checking
// for the end.
constexpr int probe_count = 8 * Stencil::probes_at_once;

/// 2^32 over the golden ratio: its multiples keep as far from each other as can be.
constexpr uint32_t golden_step = 0x9E3779B9;

std::vector<Stencil::Probe> scattered_probes(ConstBitmap pixels, ptrdiff_t image_stride, int image_x)
{
    std::vector<Stencil::Probe> run_ends;
    RunScanner scanner(pixels.width);
    for (int y = 0; y < pixels.height; ++y) {
        for (const Span run : scanner.scan(pixels.row(y), 0, pixels.width)) {
            for (const int x : {image_x + run.x0, image_x + run.x1 - 1}) {
                run_ends.push_back({y * image_stride + (x >> 3), x & 7});
            }
        }
    }
    if (run_ends.empty()) return {};

    std::vector<Stencil::Probe> probes(probe_count);
    uint32_t fraction = 0;
    // The sum wraps at 2^32 and is scaled to an index below the size: 10 run ends give 6, then 2,
    // then 8.
    for (Stencil::Probe& probe : probes) probe = run_ends[(fraction += golden_step) * run_ends.size() >> 32];
    return probes;
}

}  // namespace

Stencil::Stencil(ConstBitmap pixels, int64_t tolerance, ConstBitmap image, int x, int y)
    : tolerance(tolerance), image(image.rows(y, image.height)), x(x)
{
    // Column 13 of the image uses copy 5 from byte 1 on. The pixels shifted in are white, so they
    // add no misses.
    for (int bit = 0; bit < 8; ++bit) shifted[bit] = shift_words_right(Colour::white, bit, pixels);
    // With a tolerance, one pixel on white would not yet rule a position out.
    if (tolerance == 0) probes = scattered_probes(pixels, image.stride, x);
}

}  // namespace talmir

// A shear leaves a one-pixel step every 512 / slope pixels, and a step through a glyph spoils it. So a
// component shorter and narrower than that distance is moved whole, to where the shear takes its centre.
// Its runs are held until it closes; once it outgrows the distance they are sheared as they come.
#include "engine/core/components/component_runs.h"
#include "engine/geometry/deskew/bitmap_deskew.h"
#include "engine/geometry/deskew/bitmap_shear.h"
#include "engine/geometry/deskew/progress.h"

namespace talmir {
namespace {

/// Nearly every run of a glyph fits one word, which spares the branches on its length.
inline void set_bit_span(Bitmap page, int y, int x, int n)
{
    const int byte = x >> 3;
    if (n > word_bits - 8 || byte + 8 > page.stride) [[unlikely]] {
        return paint_span(page.row(y), x, x + n, Colour::black);
    }
    uint8_t* first = page.row(y) + byte;
    store_word(first, load_word(first) | first_pixels(n) >> (x & 7));
}

/// A policy of the labeller.
class ComponentMover {
public:
    using Gathered = RunChain;

    ComponentMover(skew_angle slope, Dimensions page, Bitmap dst)
        : shear_(slope, page), largest_whole_((slope_unit - 1) / std::abs(slope)), dst_(dst)
    {}

    void absorb(RunChain& into, RunChain& from, int) { held_.splice(into, from); }

    void add(const Component& component, RunChain& chain, PixelRun run, Contact)
    {
        if (std::max(component.box.width(), component.box.height()) <= largest_whole_) {
            return held_.append(chain, run);
        }
        for (const PixelRun& earlier : held_.runs_of(chain)) draw_sheared(earlier);
        held_.release(chain);
        draw_sheared(run);
    }

    void close(const Component& component, RunChain& chain)
    {
        const Rect& box = component.box;
        const int right = shear_.right((box.y0 + box.y1) / 2);
        const int down = shear_.down((box.x0 + box.x1) / 2 + right);
        for (const PixelRun& run : held_.runs_of(chain)) {
            set_bit_span(dst_, run.y + down, run.x0 + right, run.length());
        }
        held_.release(chain);
    }

private:
    /// Each byte of the run goes down as far as its fourth pixel does.
    void draw_sheared(PixelRun run) const
    {
        const int right = shear_.right(run.y);
        for (int x = run.x0 + right, end = run.x1 + right; x < end;) {
            const int byte_start = x & ~7;
            const int next = std::min(byte_start + 8, end);
            dst_.row(run.y + shear_.down(byte_start + 3))[x >> 3] |=
                0xFF >> (x & 7) & 0xFF00 >> (next - byte_start);
            x = next;
        }
    }

    BitmapShear shear_;
    int largest_whole_;
    Bitmap dst_;
    RunStore held_;
};

}  // namespace

int rotate_bitmap_runs(logger_holder* log, skew_angle slope, Colour ink, ConstBitmap src, Bitmap dst,
                       skrot_progress_callback callback)
{
    return guarded([&] {
        ComponentMover mover(slope, {src.height, src.width}, dst);
        RunScanner scanner(src.width);
        Labeller labeller(log, mover, (src.width + 1) / 2);
        const Progress progress{callback, steps_for(src.height)};
        for (int y = 0; y < src.height; ++y) {
            if (y % lines_per_step == 0) progress.report(y / lines_per_step);
            if (src.width > 0) require_ok(labeller.add_row(y, scanner.scan(src.row(y), 0, src.width, ink)));
        }
        require_ok(labeller.finish());
        progress.report(progress.total);
    });
}

}  // namespace talmir

// The runs of a row that touch a side of the page, or the border in the row before, join the border. They
// are erased from the copy at once, so the border found so far is where the copy differs from the source.
#include "engine/cleanup/borders/bitonal_border.h"

#include "engine/cleanup/run_flood.h"

namespace talmir {
namespace {

class BorderSweep {
public:
    BorderSweep(Colour colour, int width)
        : colour_(colour), border_(width), remaining_(width), reached_(width)
    {}

    /// Beyond the top and bottom edges everything is border.
    void start()
    {
        for (int i = 0; i < border_.words(); ++i) border_[i] = all_black;
    }

    void propagate_border_runs(const uint8_t* source, uint8_t* copy)
    {
        remaining_.load(copy, colour_);
        if (reach_remaining_runs()) {
            reached_.flood(remaining_);
            for (int i = 0; i < remaining_.words(); ++i) remaining_[i] &= ~reached_[i];
            remaining_.store(copy, colour_);
        }
        border_.load(source, colour_);
        for (int i = 0, words = border_.words(); i < words; ++i) border_[i] &= ~remaining_[i];
    }

private:
    /// Collects the pixels next to the border or a side, and tells whether any of them is still to erase.
    bool reach_remaining_runs()
    {
        using enum Direction;
        const int words = border_.words();
        for (int i = 0; i < words; ++i) {
            reached_[i] = border_[i] | advanced<rightward>(border_[i], i > 0 ? border_[i - 1] : 0) |
                          advanced<leftward>(border_[i], i + 1 < words ? border_[i + 1] : 0);
        }
        reached_.add_ends();
        Word met = 0;
        for (int i = 0; i < words; ++i) met |= reached_[i] & remaining_[i];
        return met != 0;
    }

    Colour colour_;
    PixelSet border_;  ///< Of the row before.
    PixelSet remaining_, reached_;
};

}  // namespace

void remove_bitonal_border(Colour colour, ConstBitmap src, Bitmap dst)
{
    if (src.empty()) {
        // Rows without pixels still have padding.
        if (src.data && dst.data) std::copy_n(src.data, src.size_bytes(), dst.data);
        return;
    }
    BorderSweep sweep(colour, src.width);
    std::copy_n(src.data, src.size_bytes(), dst.data);

    sweep.start();
    for (int y = 0; y < src.height; ++y) sweep.propagate_border_runs(src.row(y), dst.row(y));
    sweep.start();
    for (int y = src.height - 1; y >= 0; --y) sweep.propagate_border_runs(src.row(y), dst.row(y));
}

}  // namespace talmir

// The walks along columns advance together, a strip of columns at a time, so that memory is read in rows.
#include "engine/cleanup/borders/border_colour.h"

#include "engine/core/raster/bits.h"

namespace talmir {
namespace {

constexpr uint8_t white = 255;

// All eight bytes are 255 exactly when the complement is 0, whatever the byte order.
bool eight_are_white(const uint8_t* bytes)
{
    return ~load_word(bytes) == 0;
}

/// The mean of the pixels at which walks through white end.
template <int Size>
class FirstContent {
public:
    using Pixel = std::array<uint8_t, Size>;

    explicit FirstContent(ConstPixels<Size> page) : page_(page) {}

    // Covers columns x0 to x1 - 1. The search goes by bytes and ignores pixel boundaries until it
    // stops: with three channels, byte 13 belongs to the pixel that starts at 13 / 3 * 3 = 12. A
    // row that is white throughout adds nothing.
    void walk_right(int y, int x0, int x1)
    {
        const uint8_t* row = page_.row(y);
        const ptrdiff_t end = ptrdiff_t{x1} * Size;
        ptrdiff_t i = ptrdiff_t{x0} * Size;
        while (end - i >= 8 && eight_are_white(row + i)) i += 8;
        while (i < end && row[i] == white) ++i;
        if (i < end) add(row + i / Size * Size);
    }

    // `end` is one past the byte under test, so the pixel found is that of byte `end - 1`. A lone
    // dark pixel in a row is added by this walk and by the one to the right.
    void walk_left(int y)
    {
        const uint8_t* row = page_.row(y);
        ptrdiff_t end = page_.row_bytes();
        while (end >= 8 && eight_are_white(row + end - 8)) end -= 8;
        while (end > 0 && row[end - 1] == white) --end;
        if (end > 0) add(row + (end - 1) / Size * Size);
    }

    void walk_columns()
    {
        for (int x = 0, count; x < page_.width; x += count) {
            count = std::min(strip_width, page_.width - x);
            const ConstPixels<Size> strip = page_.part({x, x + count, 0, page_.height});
            walk_down(strip);
            // The upward walk is the downward one on a flipped view, which starts at the last row
            // and has a negative stride. This needs at least one row, hence the rule that an empty
            // page has no columns either.
            walk_down({strip.row(strip.height - 1), strip.height, strip.width, -strip.stride});
        }
    }

    Pixel mean_or(Pixel none) const
    {
        if (count_ == 0) return none;
        Pixel mean;
        // The mean of each channel is truncated: 100 and 101 give 100.
        for (int c = 0; c < Size; ++c) mean[c] = static_cast<uint8_t>(sums_[c] / count_);
        return mean;
    }

private:
    // Bounds the array of ended columns, which can therefore live on the stack.
    static constexpr int strip_width = 128;

    void add(const uint8_t* pixel)
    {
        for (int c = 0; c < Size; ++c) sums_[c] += pixel[c];
        ++count_;
    }

    void walk_down(ConstPixels<Size> strip)
    {
        // The bytes of a column whose walk has ended are all ones here, which hides whatever follows.
        std::array<uint8_t, strip_width * Size> ended{};
        const int bytes = strip.width * Size;
        // The walk stops early once every column of the strip has met content.
        for (int y = 0, walking = strip.width; y < strip.height && walking > 0; ++y) {
            const uint8_t* row = strip.row(y);
            uint8_t common = white;
            // `common` stays white unless a column that is still walking meets content in this
            // row, so most of the work on a blank row is this one simple loop.
            for (int i = 0; i < bytes; ++i) common &= row[i] | ended[i];
            if (common == white) continue;

            for (int i = 0; i < bytes; i += Size) {
                // One channel other than white is enough to end a walk. The whole pixel is then
                // marked as ended, so each column adds at most one pixel in each direction.
                if (ended[i] || std::count(row + i, row + i + Size, white) == Size) continue;
                add(row + i);
                std::fill_n(&ended[i], Size, white);
                --walking;
            }
        }
    }

    ConstPixels<Size> page_;
    // Sums of 64 bits leave ample room for the walks of any page whose sides fit an `int`.
    std::array<uint64_t, Size> sums_{};
    uint64_t count_ = 0;
};

}  // namespace

ColourBytes border_colour(ConstRgb page)
{
    FirstContent<3> content(page);
    for (int y = 0; y < page.height; ++y) {
        content.walk_right(y, 0, page.width);
        content.walk_left(y);
    }
    content.walk_columns();
    return content.mean_or({0, 0, 0});
}

uint8_t border_grey(ConstGrey page)
{
    FirstContent<1> content(page);
    // The walks to the left and along the columns still take in the outermost pixels; just the
    // walks to the right start and stop one pixel further in.
    for (int y = 1; y < page.height - 1; ++y) {
        content.walk_right(y, 1, page.width - 1);
        content.walk_left(y);
    }
    content.walk_columns();
    return content.mean_or({white})[0];
}

}  // namespace talmir

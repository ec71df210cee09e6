// The border starts at dark pixels on the page's edges and grows through smooth, fairly dark ones, in three
// raster sweeps: forwards, backwards and forwards again. A sweep floods 64 pixels at a time, and reads grey
// values only where the border has something new within reach.
#include "engine/cleanup/borders/dark_border.h"

#include <array>
#include <functional>

#include "engine/cleanup/run_flood.h"
#include "engine/core/boundary.h"
#include "engine/core/morphology/run_passes.h"
#include "engine/core/raster/packing.h"
#include "engine/core/raster/plane.h"
#include "engine/core/raster/row_runs.h"

namespace talmir {
namespace {

// More than the 8 + 9 = 17 pixels that the frame takes on each axis, so a page that is searched
// keeps at least 7 rows and columns inside it.
constexpr int smallest_page = 24;
constexpr int border_margin = 8;
constexpr int frame_top_left = 8;
constexpr int frame_bottom_right = 9;
constexpr uint8_t white = 255;

/// Rightward from the top row down, or leftward from the bottom row up.
template <Direction Towards>
class Sweep {
public:
    Sweep(ConstGrey page, Bitmap mask, const BorderThresholds& thresholds)
        : page_(page), mask_(mask), thresholds_(thresholds)
    {}

    // The forward sweep seeds the top row and the left column, the backward one the bottom row and
    // the right column; together they seed all four edges. In each row the seed comes before the
    // growth, which can only extend existing marks.
    void run()
    {
        const int first_row = nth(0, page_.height);
        for (int x = 0; x < page_.width; ++x) mark_if_dark(x, first_row);
        grow_row(first_row, first_row);
        for (int n = 1; n < page_.height; ++n) {
            const int y = nth(n, page_.height);
            mark_if_dark(nth(0, page_.width), y);
            grow_row(y, y - step);
        }
    }

private:
    static constexpr int step = Towards == Direction::rightward ? 1 : -1;

    // Turns the position in sweep order into a coordinate: of 10 columns, the first visited is 0
    // going right and 9 going left.
    static int nth(int n, int count) { return step > 0 ? n : count - 1 - n; }

    void mark_if_dark(int x, int y)
    {
        if (page_.row(y)[x] < thresholds_.dark) set_black(mask_.row(y), x);
    }

    /// The first row stands in for the row before it, which adds neither a mark nor a step.
    void grow_row(int y, int y_before)
    {
        const int words = words_for(page_.width);
        Word behind = 0;
        for (int n = 0; n < words; ++n) {
            const int i = nth(n, words);
            Word marks = read_word(mask_.row(y), mask_.width, i);
            const Word before = read_word(mask_.row(y_before), mask_.width, i);
            // A pixel is within reach when the border holds the one before it in the row, the one
            // in the previous row, or the diagonal one between. `behind` carries this across
            // words: a mark at pixel 63 reaches pixel 64 on the way right.
            const Word reached = before | advanced<Towards>(marks | before, behind);
            // Where the border offers nothing new, the grey values of the word are not read at
            // all.
            if (reached & ~marks) {
                // The flood starts from the reached pixels and runs on through passable ones
                // within the word, so a long smooth stretch takes one step per word.
                marks |= spread<Towards>(reached, passable(page_.row(y), page_.row(y_before), i));
                write_word(mask_.row(y), mask_.width, i, marks);
            }
            // Taken after the growth, so that a run which has just arrived at the end of this word
            // goes on into the next one.
            behind = marks | before;
        }
    }

    /// The pixels of word `index` that the border may grow into.
    Word passable(const uint8_t* row, const uint8_t* before, int index) const
    {
        // Gives 1 for a pixel that stops the border: too light, or too different from the pixel
        // behind, the one in the previous row or the diagonal one. With a `max_step` of 20, a grey
        // of 90 beside 80, 75 and 69 has steps of 10, 15 and 21 and is blocked by the last.
        const auto blocks = [=, limits = thresholds_](int x, int x_behind) {
            const auto step_to = [grey = row[x]](uint8_t other) -> uint8_t {
                return std::max(grey, other) - std::min(grey, other);
            };
            const uint8_t steepest =
                std::max(step_to(before[x]), std::max(step_to(row[x_behind]), step_to(before[x_behind])));
            return (row[x] >= limits.grow) | (steepest >= limits.max_step);
        };
        const int x0 = index * word_bits;
        const int count = std::min(word_bits, page_.width - x0);
        // The place within this word of the pixel where the sweep enters the row. It falls outside
        // 0 to count - 1 in all words but the one that holds that pixel.
        const int edge = nth(0, page_.width) - x0;

        std::array<uint8_t, word_bits> blocked;
        // The entering pixel is left out of the loop, because its neighbour behind would lie
        // outside the row.
        const int end = count - (step < 0 && edge == count - 1);
        for (int i = step > 0 && edge == 0; i < end; ++i) blocked[i] = blocks(x0 + i, x0 + i - step);
        // That pixel serves as its own neighbour, so it is compared with the previous row alone.
        if (edge >= 0 && edge < count) blocked[edge] = blocks(x0 + edge, x0 + edge);

        uint8_t bits[sizeof(Word)] = {};
        // Entries of 0 are below 1 and become set bits, so the word marks what is passable. Bytes
        // beyond the end of a short last word keep their 0 and stop the flood.
        pack_below(blocked.data(), count, 1, bits);
        return load_word(bits);
    }

    ConstGrey page_;
    Bitmap mask_;
    BorderThresholds thresholds_;
};

// Widening along rows and then along columns also fills the corners, so each mark grows into a
// rectangle.
void dilate_border_mask(Bitmap mask)
{
    require_ok(dilate_runs_h(nullptr, border_margin, mask, mask.bounds()));
    require_ok(dilate_runs_v(nullptr, border_margin, mask, mask.bounds()));
}

// Masks the first 8 and the last 9 rows and columns whatever they contain: of 100 rows, 0 to 7 and
// 91 to 99. It follows the dilation, which would otherwise widen the frame as well.
void draw_frame(Bitmap mask)
{
    for (int y = 0; y < mask.height; ++y) {
        const bool in_band = y < frame_top_left || y >= mask.height - frame_bottom_right;
        paint_span(mask.row(y), 0, in_band ? mask.width : frame_top_left, Colour::black);
        paint_span(mask.row(y), mask.width - frame_bottom_right, mask.width, Colour::black);
    }
}

/// A row has content when a whole byte of its mask is clear, a column when any of its pixels is.
ContentBounds content_outside(ConstBitmap mask)
{
    // The start values are crossed over, so that `last_row < first_row` remains true if no row has
    // content.
    int first_row = mask.height, last_row = 0;
    std::vector<uint8_t> masked_columns(mask.row_bytes(), 0xFF);
    for (int y = 0; y < mask.height; ++y) {
        // A bit survives only if it is masked in every row, so a clear bit at the end means that
        // the column has an unmasked pixel somewhere.
        std::transform(masked_columns.begin(), masked_columns.end(), mask.row(y), masked_columns.begin(),
                       std::bit_and());
        // A clear byte is eight aligned pixels outside the border; narrower gaps do not make a row
        // count.
        if (!std::memchr(mask.row(y), 0, mask.row_bytes())) continue;
        first_row = std::min(first_row, y);
        last_row = y;
    }
    if (last_row < first_row) {
        // Without content, the bounds close in on the middle of the page: a width of 100 gives 50
        // and 51. This also keeps the code below from indexing an empty list of runs.
        return {mask.width / 2, mask.width / 2 + 1, mask.height / 2, mask.height / 2 + 1};
    }

    RunScanner scanner(mask.width);
    // White runs are the clear bits, that is, columns with content. The span from the first run to
    // the last ignores masked columns in between.
    const RowRuns columns = scanner.scan(masked_columns.data(), 0, mask.width, Colour::white);
    return {columns[0].x0, columns[columns.size() - 1].x1 - 1, first_row, last_row};
}

/// Finds the border in `grey`, and calls `whiten(y, columns)` for each run of it.
template <class Whiten>
ContentBounds whiten_runs(ConstGrey grey, const BorderThresholds& thresholds, Whiten whiten)
{
    if (grey.empty()) return {0, grey.width, 0, grey.height};
    // The search only adds marks, so the mask has to start out clear. On a page too small to
    // search it stays clear and nothing is whitened.
    const BitPlane mask = BitPlane::filled(grey.height, grey.width, 0);
    // The search is complete before the first pixel is whitened, which matters when `grey` is the
    // very page that `whiten` changes.
    const ContentBounds content = find_border_regions(grey, mask, thresholds);
    RunScanner scanner(mask.width);
    for (int y = 0; y < mask.height; ++y) {
        for (const Span run : scanner.scan(mask.row(y), 0, mask.width)) whiten(y, run);
    }
    return content;
}

}  // namespace

ContentBounds find_border_regions(ConstGrey page, Bitmap mask, const BorderThresholds& thresholds)
{
    if (std::min(page.height, page.width) < smallest_page) return {0, page.width, 0, page.height};
    Sweep<Direction::rightward> forward(page, mask, thresholds);
    Sweep<Direction::leftward> backward(page, mask, thresholds);
    forward.run();
    backward.run();
    // The second forward sweep carries on from marks that the backward one has added, to pixels
    // that lie to the right of them or below.
    forward.run();
    dilate_border_mask(mask);
    draw_frame(mask);
    return content_outside(mask);
}

ContentBounds whiten_border(Grey page, const BorderThresholds& thresholds)
{
    return whiten_runs(page, thresholds,
                       [&](int y, Span run) { std::fill_n(page.row(y) + run.x0, run.length(), white); });
}

// The width of `page_bytes` counts bytes, so 300 bytes of three-byte pixels make 100 grey columns.
// The search runs on a separate luma plane, and its runs are scaled back to bytes.
ContentBounds whiten_border(Grey page_bytes, ChannelOrder order, const BorderThresholds& thresholds)
{
    const ColourLayout layout = layout_of(order);
    const GreyPlane grey(page_bytes.height, page_bytes.width / layout.size);
    for (int y = 0; y < grey.height && grey.width > 0; ++y) {
        luma_row(Luma::thousandths, order, page_bytes.row(y), grey.width, grey.row(y));
    }

    return whiten_runs(grey, thresholds, [&](int y, Span run) {
        uint8_t* pixel = page_bytes.row(y) + run.x0 * layout.size;
        for (int n = run.length(); n > 0; --n, pixel += layout.size) {
            // Just the three colour bytes are written; a pixel layout with a further byte keeps
            // that byte.
            pixel[layout.red] = pixel[layout.green] = pixel[layout.blue] = white;
        }
    });
}

}  // namespace talmir

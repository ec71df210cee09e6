// A pass walks down the window. The XOR of each row with the shifted row above shows the lines that
// change colour there, and only those are visited. Each line remembers where its present stretch began.
#include "engine/core/morphology/diagonal_passes.h"

#include <utility>

#include "engine/core/raster/row_runs.h"

namespace talmir {
namespace {

constexpr int leftwards = -1;
constexpr int rightwards = 1;

struct Slant {
    int direction;
    int rows_per_column;

    /// How far a line has moved sideways between row 0 and row `y`.
    int drift(int y) const { return direction * (y / rows_per_column); }
};

/// Paints the short stretches that `ink` encloses.
class StretchPainter {
public:
    StretchPainter(Slant slant, Colour ink, int n, Bitmap page, Rect window)
        : slant_(slant),
          ink_(ink),
          n_(n),
          window_(window),
          page_(page),
          first_line_(window.x0 - std::max(slant.drift(window.y0), slant.drift(window.y1))),
          since_(window.width() + std::abs(slant.drift(window.y1) - slant.drift(window.y0)), window.y0),
          changes_(8 * words_for(window.width() + 7)),
          scanner_(window.width())
    {}

    void run()
    {
        const int top = window_.y0;
        for (const Span run : scanner_.scan(page_.row(top), window_.x0, window_.x1, ink_)) {
            for (int x = run.x0; x < run.x1; ++x) since(x, top) = in_ink;
        }
        for (int y = top + 1; y < window_.y1; ++y) {
            for (const Span changed : changes_at(y)) {
                for (int x = changed.x0; x < changed.x1; ++x) change(origin() + x, y);
            }
        }
    }

private:
    static constexpr int in_ink = -1;

    /// The first column of the window's first byte.
    int origin() const { return window_.x0 & ~7; }

    int& since(int x, int y) { return since_[x - slant_.drift(y) - first_line_]; }

    /// The columns, counted from `origin`, whose pixel differs from the one before it on its line.
    RowRuns changes_at(int y)
    {
        const int width = static_cast<int>(8 * bytes_for(window_.x1 - origin()));
        const int step = slant_.drift(y) - slant_.drift(y - 1);
        const uint8_t* row = page_.row(y) + origin() / 8;
        for (int i = 0; i < words_for(width); ++i) {
            store_word(&changes_[8 * i], read_word(row, width, i) ^
                                             read_pixels(row - page_.stride, width, i * word_bits - step));
        }
        return scanner_.scan(changes_.data(), window_.x0 - origin(), window_.x1 - origin());
    }

    void change(int x, int y)
    {
        int& state = since(x, y);
        const int start = std::exchange(state, state == in_ink ? y : in_ink);
        if (start == in_ink || start == window_.y0 || y - start >= n_) return;
        for (int row = start; row < y; ++row) {
            const int column = x - slant_.drift(y) + slant_.drift(row);
            paint_span(page_.row(row), column, column + 1, ink_);
        }
    }

    Slant slant_;
    Colour ink_;
    int n_;
    Rect window_;
    Bitmap page_;
    int first_line_;
    /// For each line `in_ink`, or the row where it left the ink; the window's top when it never was in it.
    std::vector<int> since_;
    Buffer<uint8_t> changes_;
    RunScanner scanner_;
};

int paint_stretches(logger_holder* log, Slant slant, Colour ink, int n, Bitmap page, Rect window)
{
    if (slant.rows_per_column < 1) return -1;
    if (n <= 0 || window.empty()) return 0;
    return reporting_out_of_memory(log, code_no_work_vector,
                                   [&] { StretchPainter(slant, ink, n, page, window).run(); });
}

}  // namespace

int fill_gaps_antidiagonal(logger_holder* log, int n, Bitmap page, Rect window)
{
    return fill_gaps_antidiagonal_slanted(log, 1, n, page, window);
}

int fill_gaps_diagonal(logger_holder* log, int n, Bitmap page, Rect window)
{
    return fill_gaps_diagonal_slanted(log, 1, n, page, window);
}

int fill_gaps_antidiagonal_slanted(logger_holder* log, int k, int n, Bitmap page, Rect window)
{
    return paint_stretches(log, {leftwards, k}, Colour::black, n, page, window);
}

int fill_gaps_diagonal_slanted(logger_holder* log, int k, int n, Bitmap page, Rect window)
{
    return paint_stretches(log, {rightwards, k}, Colour::black, n, page, window);
}

int remove_short_runs_antidiagonal(logger_holder* log, int n, Bitmap page, Rect window)
{
    return paint_stretches(log, {leftwards, 1}, Colour::white, n, page, window);
}

int remove_short_runs_diagonal(logger_holder* log, int n, Bitmap page, Rect window)
{
    return paint_stretches(log, {rightwards, 1}, Colour::white, n, page, window);
}

}  // namespace talmir

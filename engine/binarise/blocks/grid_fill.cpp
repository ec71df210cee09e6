#include "engine/binarise/blocks/grid_fill.h"

#include <array>
#include <utility>

#include "engine/binarise/blocks/fill_rows.h"

namespace talmir {
namespace {

constexpr int mean_passes = 8;

/// Rows with a margin of `value` on either side.
class MarginedRows {
public:
    MarginedRows(int rows, int width, int margin, uint8_t value)
        : bytes_(rows, width, ptrdiff_t{width} + 2 * margin), margin_(margin)
    {
        bytes_.fill(value);
    }

    uint8_t* operator[](int y) const { return bytes_.row(y % bytes_.height) + margin_; }

private:
    GreyPlane bytes_;
    int margin_;
};

/// Lets `fill_row` change the inner rows, from the cells as they were. Beyond the sides all is empty.
void fill_from_neighbours(Grey grid, void (*fill_row)(RowTriple, int, uint8_t*))
{
    const MarginedRows old(3, grid.width, 1, 0);
    for (int y = 0; y < grid.height; ++y) {
        std::copy_n(grid.row(y), grid.width, old[y]);
        if (y >= 2) fill_row({old[y - 2], old[y - 1], old[y]}, grid.width, grid.row(y - 1));
    }
}

bool has_usable_threshold(ConstGrey grid)
{
    for (int y = 0; y < grid.height; ++y) {
        if (has_midtone(grid.row(y), grid.width)) return true;
    }
    return false;
}

/// An empty cell takes the least value that reaches it through empty cells, in a sweep from the upper left
/// and then one from the lower right; 255 when none does.
void spread_minima(Grey grid)
{
    const MarginedRows swept(grid.height + 1, grid.width, 1, UINT8_MAX);
    const uint8_t* outside = swept[grid.height];
    for (int y = 0; y < grid.height; ++y) {
        sweep_minima(Sweep::forwards, grid.row(y), y > 0 ? swept[y - 1] : outside, grid.width, swept[y]);
    }
    for (int y = grid.height - 1; y >= 0; --y) {
        sweep_minima(Sweep::backwards, grid.row(y), swept[y + 1], grid.width, swept[y]);
        std::copy_n(swept[y], grid.width, grid.row(y));
    }
}

/// Fills one row at a time. The windows are summed for the whole row as it stands; each cell then adds the
/// two that were filled just before it.
class WindowFiller {
public:
    explicit WindowFiller(Grey grid)
        : grid_(grid), columns_(size_t(grid.width) + 2 * window_reach), windows_(grid.width)
    {}

    /// Returns whether a cell stays empty.
    bool fill_row(int y, Sweep sweep)
    {
        uint8_t* row = grid_.row(y);
        if (!std::memchr(row, 0, grid_.width)) return false;
        const Rect counted{0, grid_.width - 1, std::max(y - window_reach, 0),
                           std::min(y + window_reach + 1, grid_.height - 1)};
        tally_windows(grid_.part(counted), columns_.data(), windows_.data());

        const int uncounted = y < counted.y1 ? counted.x1 : 0;
        const int step = static_cast<int>(sweep);
        bool stays_empty = false;
        Tally last = 0, before_last = 0;
        for (int x = step > 0 ? 0 : grid_.width - 1, left = grid_.width; left > 0; x += step, --left) {
            const Tally window = windows_[x] + before_last + last;
            before_last = std::exchange(last, 0);
            if (row[x]) continue;
            if (window == 0) {
                stays_empty = true;
                continue;
            }
            row[x] = mean_of(window);
            if (x < uncounted) last = tally_unit + row[x];
        }
        return stays_empty;
    }

private:
    static uint8_t mean_of(Tally tally)
    {
        constexpr int shift = 20;
        static constexpr auto reciprocals = [] {
            std::array<uint32_t, 26> table{};
            for (uint32_t count = 1; count < table.size(); ++count) table[count] = (1 << shift) / count + 1;
            return table;
        }();
        return static_cast<uint8_t>(tally % tally_unit * reciprocals[tally / tally_unit] >> shift);
    }

    Grey grid_;
    std::vector<Tally> columns_, windows_;
};

}  // namespace

void fill_gaps_mean8(int passes, Grey grid)
{
    if (grid.width < 2) return;
    for (int pass = 0; pass < passes; ++pass) fill_from_neighbours(grid, fill_with_means);
}

void fill_gaps_window5(Grey grid)
{
    WindowFiller filler(grid);
    int last_unfinished = -1;
    for (int y = 0; y < grid.height; ++y) {
        if (filler.fill_row(y, Sweep::forwards)) last_unfinished = y;
    }
    for (int y = last_unfinished; y >= 0; --y) filler.fill_row(y, Sweep::backwards);
}

void fill_grid_gaps(bool fill_mean, Grey grid)
{
    if (fill_mean) {
        fill_gaps_mean8(mean_passes, grid);
        fill_gaps_window5(grid);
    } else if (has_usable_threshold(grid)) {
        spread_minima(grid);
    }
}

void fill_block_grid(Grey grid)
{
    if (!has_usable_threshold(grid)) return;
    fill_from_neighbours(grid, fill_with_greatest);
    spread_minima(grid);
}

void smooth_block_grid(ConstGrey src, Grey dst)
{
    if (src.height == 1 || src.width == 1) return copy_rows(src, dst);
    fill_rows(dst, 0);
    for (int y = 1; y < src.height - 1; ++y) smooth_cells(RowTriple::at(src, y), src.width, dst.row(y));
}

int64_t window_mean_nonzero(Grey raster, Rect window)
{
    int64_t sum = 0, count = 0;
    for (int y = window.y0; y < window.y1; ++y) {
        for (int x = window.x0; x < window.x1; ++x) sum += raster.row(y)[x], count += raster.row(y)[x] != 0;
    }
    if (count) raster.data[0] = static_cast<uint8_t>(sum / count);
    return count;
}

}  // namespace talmir

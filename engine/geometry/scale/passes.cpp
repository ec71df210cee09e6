/*
 * Scales images by one pass along the rows and one along the columns, each making a value from up
 * to four neighbouring samples. The constructor of `HorizontalPass` works out once which source
 * bytes and weights each column needs, and `run` applies them to a row that the caller has first
 * put into a workspace. `vertical_pass` makes one output row from four rows of the same length.
 * The last two functions use one pass each, for images where only the width or only the height
 * changes.
 */
#include "engine/geometry/scale/passes.h"

namespace talmir {
namespace {

/// The samples that the taps reach beyond a row: one before it and two after it.
constexpr size_t overhang = 3;

}  // namespace

// The extra `Picks::size` bytes leave room for loading a whole window that opens at the last
// sample.
HorizontalPass::Workspace::Workspace(const AxisMap& columns)
    : source_(1, columns.source() + overhang + Picks::size), taps_(4, columns.target())
{}

HorizontalPass::HorizontalPass(Filter filter, const AxisMap& columns)
    : filter_(filter),
      columns_(columns),
      weights_(4, columns.exact() ? columns.target() : 0),
      fractions_(columns.exact() ? 0 : WorkRows::padded(columns.target()))
{
    constexpr int size = Picks::size;
    const int target = columns.target(), picks = (target + size - 1) / size;
    std::vector<int> index(static_cast<size_t>(picks) * size);
    const std::span<uint8_t> a = weights_[0], b = weights_[1], c = weights_[2], d = weights_[3];
    for (int x = 0; x < target; ++x) {
        const Position position = columns[x];
        index[x] = position.index;
        if (columns.exact()) {
            // From 10 to 15 columns the denominator is 3: column 4 lies at index 2, phase 2, and
            // its bicubic weights are 2, 18, 42, 4.
            const Weights w = weights_at(filter, position.phase, columns.denominator());
            a[x] = w.a, b[x] = w.b, c[x] = w.c, d[x] = w.d;
        } else {
            fractions_[x] = position.fraction;
        }
    }
    // Columns past the target repeat the last one.
    for (int x = target; x < picks * size; ++x) index[x] = index[target - 1];

    // A window opens at the first column of a pick whose sample lies beyond the window before. Every pick
    // has as many windows as the one that needs the most; those that it does not need pick nothing.
    const auto each_window = [&](auto visit) {
        for (int j = 0; j < picks; ++j) {
            // Relies on indices that never decrease. From 100 to 50 columns, the first pick needs
            // samples 0, 2, .. 30: window 0 starts at 0 and serves eight columns, then sample 16
            // opens window 1.
            for (int x = j * size, w = 0, start = index[x]; x < (j + 1) * size; ++x) {
                if (index[x] - start >= size) ++w, start = index[x];
                visit(j, w, start, x % size, index[x] - start);
            }
        }
    };
    each_window([&](int, int w, int, int, int) { windows_ = std::max(windows_, w + 1); });
    // Windows that a pick does not need keep start 0, which can still be loaded, and an order that
    // selects nothing.
    from_.assign(static_cast<size_t>(picks) * windows_, 0);
    order_.assign(from_.size() * size, Picks::none);
    each_window([&](int j, int w, int start, int i, int offset) {
        const size_t window = static_cast<size_t>(j) * windows_ + w;
        from_[window] = start;
        order_[window * size + i] = static_cast<uint8_t>(offset);
    });
}

void HorizontalPass::run(Workspace& workspace, std::span<uint8_t> out) const
{
    uint8_t* first = workspace.source_row();
    uint8_t* last = first + columns_.source() - 1;
    // The edge samples are repeated so that the taps of the outermost columns have something to
    // read. This must follow the filling of the row, and is redone for each one.
    first[-1] = *first;
    last[1] = last[2] = *last;

    WorkRows& rows = workspace.taps_;
    // Starting one byte early makes tap 1 the sample at the column's own index, and tap 0 the one
    // before it.
    pick_taps(filter_, picks(), first - 1, {rows[0].data(), rows[1].data(), rows[2].data(), rows[3].data()});
    const Taps taps{rows[0].data(), rows[1].data(), rows[2].data(), rows[3].data()};
    if (columns_.exact()) {
        const WeightRows weights{weights_[0].data(), weights_[1].data(), weights_[2].data(),
                                 weights_[3].data()};
        filter_exact(filter_, taps, weights, columns_.denominator(), out);
    } else {
        filter_general(filter_, taps, fractions_.data(), out);
    }
}

const uint8_t* vertical_pass(Filter filter, const AxisMap& rows, Position position, Taps taps,
                             std::span<uint8_t> out)
{
    // A row that falls on a source row is not copied: `out` stays untouched, and callers must read
    // from the returned pointer.
    if (position.on_sample()) return taps[1];
    if (rows.exact()) {
        const int denominator = rows.denominator();
        filter_exact(filter, taps, weights_at(filter, position.phase, denominator), denominator, out);
    } else {
        filter_general(filter, taps, position.fraction, out);
    }
    return out.data();
}

void bicubic_resample_rows(ConstGrey src, Grey dst)
{
    const AxisMap columns(src.width, dst.width);
    const HorizontalPass pass(Filter::bicubic, columns);
    HorizontalPass::Workspace workspace(columns);
    WorkRows scaled(1, dst.width);
    for (int y = 0; y < src.height; ++y) {
        // Copied because `run` writes beside both ends of the row.
        std::copy_n(src.row(y), src.width, workspace.source_row());
        pass.run(workspace, scaled[0]);
        std::copy_n(scaled[0].data(), dst.width, dst.row(y));
    }
}

void bicubic_resample_columns(ConstGrey src, Grey dst, int first, int end)
{
    const AxisMap rows(src.height, dst.height);
    for (int y = first; y < end; ++y) {
        Taps taps;
        for (int k = 0; k < 4; ++k) taps[k] = src.row(tap_row(rows, rows[y], k));
        const std::span<uint8_t> out(dst.row(y), dst.width);
        // The result may already be in `out`, and `memmove` allows source and destination to be
        // the same.
        std::memmove(out.data(), vertical_pass(Filter::bicubic, rows, rows[y], taps, out), out.size());
    }
}

}  // namespace talmir

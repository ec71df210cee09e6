/*
 * Computes grids of cells a row at a time: gaps take a mean or greatest neighbour, minima spread
 * along a sweep, and windows gather sums with counts. Highway compiles the kernels once for each
 * enabled target, and the functions at the end choose among them at run time. Where a kernel has
 * vector code, a scalar loop with the same result covers what the vectors leave. No kernel keeps
 * state; what passes from row to row lies in the caller's buffers.
 */
#include "engine/binarise/blocks/fill_rows.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/binarise/blocks/fill_rows_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "engine/binarise/grey/compass-inl.h"

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

#if HWY_TARGET != HWY_SCALAR
/// `sum` over `count`, from 1 to 8, by a reciprocal of 15 fractional bits that is rounded up.
HWY_INLINE PairVec quotient(PairVec sum, PairVec count)
{
    const PairLanes d;
    alignas(16) static constexpr uint16_t reciprocals[8] = {32768, 16384, 10923, 8192,
                                                            6554,  5462,  4682,  4096};
    // A 16-bit lane needs two byte indices, 2 * (count - 1) and the next one. A count of 3 gives
    // 0x0504, the bytes of 10923.
    const PairVec byte_indices = (count - hn::Set(d, 1)) * hn::Set(d, 0x0202) + hn::Set(d, 0x0100);
    // The doubled sum is at most 2 * 8 * 255 = 4080, so it fits a lane. The high half drops 16
    // bits, one of them for the doubling. For 300 over 3, 600 * 10923 >> 16 is 100, where 10922
    // would give 99.
    return hn::MulHigh(sum + sum, hn::TableLookupBytes(hn::LoadDup128(d, reciprocals), byte_indices));
}

/// The mean of those of up to eight `values` that are not 0.
template <class... Values>
HWY_INLINE ByteVec mean_nonzero(Values... values)
{
    const ByteVec one = hn::Set(ByteLanes(), 1);
    // The minimum with 1 makes each value count as 0 or 1. If all are empty, the count is raised
    // to 1 to keep the table index in range, and the mean is 0.
    const ByteVec count = hn::Max((hn::Min(values, one) + ...), one);
    return interleaved(quotient((widened<false>(values) + ...), widened<false>(count)),
                       quotient((widened<true>(values) + ...), widened<true>(count)));
}
#endif

void fill_with_means(RowTriple old, int width, uint8_t* row)
{
#if HWY_TARGET != HWY_SCALAR
    const auto fill = [=](int x) HWY_ATTR {
        const ByteLanes d;
        const ByteVec cell = hn::LoadU(d, old.row + x);
        const Compass c = load_compass(old, x);
        const auto empty = hn::Eq(cell, hn::Zero(d));
        // A vector with nothing to fill is not stored at all, which works because `row` starts as
        // a copy.
        if (hn::AllFalse(
                d, hn::And(empty, hn::Ne(c.nw | c.n | c.ne | c.w | c.e | c.sw | c.s | c.se, hn::Zero(d)))))
            return;
        hn::StoreU(hn::IfThenElse(empty, mean_nonzero(c.nw, c.n, c.ne, c.w, c.e, c.sw, c.s, c.se), cell), d,
                   row + x);
    };
    if (cover_with_vectors(0, width, fill)) return;
#endif
    for (int x = 0; x < width; ++x) {
        if (!old.row[x]) row[x] = small_mean(old.sum(x), old.count_nonzero(x));
    }
}

void fill_with_greatest(RowTriple old, int width, uint8_t* __restrict row)
{
    // An empty cell of `row` is 0, so the OR stores the greatest neighbour; elsewhere the mask is
    // 0 and the cell stays.
    for (int x = 0; x < width; ++x) row[x] |= old.greatest(x) & (old.row[x] ? 0 : UINT8_MAX);
}

void smooth_cells(RowTriple cells, int width, uint8_t* __restrict out)
{
    constexpr uint8_t quorum = 3;
    for (int x = 1; x < width - 1; ++x) {
        const uint8_t count = cells.count_nonzero(x);
        // The mean is computed even where it is dropped, and this mask then clears it. A count of
        // 2 empties the cell, whatever it held.
        const uint8_t kept = ((cells.row[x] != 0) & (count >= quorum)) ? UINT8_MAX : 0;
        out[x] = small_mean(cells.sum(x), count) & kept;
    }
}

bool has_midtone(const uint8_t* cells, int width)
{
    uint8_t found = 0;
    // Adding 1 turns 0 into 1 and wraps 255 to 0, and clearing the lowest bit removes both. Other
    // cells leave a bit: 1 becomes 2.
    for (int x = 0; x < width; ++x) found |= static_cast<uint8_t>(cells[x] + 1) & ~1;
    return found;
}

#if HWY_TARGET != HWY_SCALAR
using Block = hn::Full128<uint8_t>;

/// Moves the lanes `N` places along the sweep; zeros follow.
template <Sweep Direction, int N>
HWY_INLINE hn::Vec<Block> moved(hn::Vec<Block> v)
{
    return Direction == Sweep::forwards ? hn::ShiftLeftBytes<N>(Block(), v)
                                        : hn::ShiftRightBytes<N>(Block(), v);
}

/// A running maximum in doubling steps, which no lane of `walls` lets in. Leaves in `walls` the lanes that
/// a wall hides from the start of the vector.
template <Sweep Direction, int N = 1>
HWY_INLINE void run_maximum(hn::Vec<Block>& values, hn::Vec<Block>& walls)
{
    // Going forwards, lanes 9 0 5 0 with a wall at the 5 become 9 9 5 5: a wall passes its value
    // on but takes none. If `walls` widened first, the 5 could not reach the lane after it.
    values = hn::Max(values, hn::AndNot(walls, moved<Direction, N>(values)));
    walls |= moved<Direction, N>(walls);
    if constexpr (N < 8) run_maximum<Direction, 2 * N>(values, walls);
}
#endif

template <Sweep Direction>
HWY_INLINE void sweep_row(const uint8_t* cells, const uint8_t* passed, int width, uint8_t* values)
{
    constexpr int step = static_cast<int>(Direction);
    int done = 0;
#if HWY_TARGET != HWY_SCALAR
    // The lanes hold complements, for which the zeros that a shift brings in are neutral.
    const Block d;
    constexpr int lanes = 16;
    const auto last_lane = hn::Set(d, step > 0 ? lanes - 1 : 0);
    auto carried = hn::Zero(d);
    for (; width - done >= lanes; done += lanes) {
        const int x = step > 0 ? done : width - done - lanes;
        const auto cell = hn::LoadU(d, cells + x);
        const auto given = hn::Ne(cell, hn::Zero(d));
        const auto least = hn::Min(hn::LoadU(d, values + x),
                                   hn::Min(hn::LoadU(d, passed + x), hn::LoadU(d, passed + x - step)));
        auto lane = hn::Not(hn::IfThenElse(given, cell, least));
        auto walls = hn::VecFromMask(d, given);
        run_maximum<Direction>(lane, walls);
        // The vector before may reach only lanes with no given cell in between, so this needs the
        // `walls` that `run_maximum` has widened. At first `carried` is 0, the complement of 255.
        lane = hn::Max(lane, hn::AndNot(walls, carried));
        carried = hn::TableLookupBytes(lane, last_lane);
        hn::StoreU(hn::Not(lane), d, values + x);
    }
#endif
    for (; done < width; ++done) {
        const int x = step > 0 ? done : width - 1 - done;
        const uint8_t least =
            std::min(std::min(values[x], values[x - step]), std::min(passed[x], passed[x - step]));
        values[x] = cells[x] ? cells[x] : least;
    }
}

void sweep_minima(Sweep sweep, const uint8_t* cells, const uint8_t* passed, int width, uint8_t* values)
{
    if (sweep == Sweep::forwards) return sweep_row<Sweep::forwards>(cells, passed, width, values);
    sweep_row<Sweep::backwards>(cells, passed, width, values);
}

void tally_windows(ConstGrey cells, Tally* __restrict columns, Tally* __restrict windows)
{
    columns += window_reach;
    std::fill_n(columns, cells.width, 0);
    for (int y = 0; y < cells.height; ++y) {
        const uint8_t* row = cells.row(y);
        // Cells of 10 and 20 tally as 2 * 65536 + 30. A window of 5 x 5 sums to at most 25 * 255 =
        // 6375, so the sum never runs into the count.
        for (int x = 0; x < cells.width; ++x) columns[x] += row[x] + (row[x] ? tally_unit : 0);
    }
    for (int x = 0; x <= cells.width; ++x) {
        windows[x] = columns[x - 2] + columns[x - 1] + columns[x] + columns[x + 1] + columns[x + 2];
    }
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

// Makes the table of compiled versions from which the dispatch below picks one that the processor
// supports.
HWY_EXPORT(fill_with_means);

void fill_with_means(RowTriple old, int width, uint8_t* row)
{
    HWY_DYNAMIC_DISPATCH(fill_with_means)(old, width, row);
}

HWY_EXPORT(fill_with_greatest);

void fill_with_greatest(RowTriple old, int width, uint8_t* row)
{
    HWY_DYNAMIC_DISPATCH(fill_with_greatest)(old, width, row);
}

HWY_EXPORT(smooth_cells);

void smooth_cells(RowTriple cells, int width, uint8_t* out)
{
    HWY_DYNAMIC_DISPATCH(smooth_cells)(cells, width, out);
}

HWY_EXPORT(has_midtone);

bool has_midtone(const uint8_t* cells, int width)
{
    return HWY_DYNAMIC_DISPATCH(has_midtone)(cells, width);
}

HWY_EXPORT(sweep_minima);

void sweep_minima(Sweep sweep, const uint8_t* cells, const uint8_t* passed, int width, uint8_t* values)
{
    HWY_DYNAMIC_DISPATCH(sweep_minima)(sweep, cells, passed, width, values);
}

HWY_EXPORT(tally_windows);

void tally_windows(ConstGrey cells, Tally* columns, Tally* windows)
{
    HWY_DYNAMIC_DISPATCH(tally_windows)(cells, columns, windows);
}

}  // namespace talmir
#endif

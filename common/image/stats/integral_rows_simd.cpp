// A running sum is taken eight pixels at a time. Small counts fit in the bytes of one word, where a single
// multiplication sums them. Flatness comes from a table: a break makes the rest of its eight pixels too short
// a run to count, so only the run that enters them adds anything.
#include <bit>

#include "common/image/stats/integral_rows.h"
#include "common/image/stats/stretch_tracker.h"
#include "engine/core/raster/bits.h"

#undef HWY_TARGET_INCLUDE
// Highway includes this file again for each target, so the code up to `HWY_AFTER_NAMESPACE` is
// compiled once per instruction set. What stands under `HWY_ONCE` is compiled a single time.
#define HWY_TARGET_INCLUDE "common/image/stats/integral_rows_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace common::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

constexpr int group = 8;
// A run that starts inside a group is shorter than `group`, so it must still measure 0. The clamp
// in `integrate_flatness` depends on this.
static_assert(group <= flat_run);

void integrate_counts(const uint8_t* counts, int width, const uint32_t* above, uint32_t* out)
{
    uint32_t sum = 0;
    int x = 0;
#if HWY_TARGET != HWY_SCALAR
    const hn::CappedTag<uint32_t, group> d;
    const hn::Rebind<uint8_t, decltype(d)> d8;
    for (; width - x >= group; x += group) {
        uint64_t word;
        std::memcpy(&word, counts + x, group);
        // On a little-endian machine byte k of the product is the sum of bytes 0 to k: counts 1,
        // 0, 2 become 1, 1, 3. A sum of 256 or more would carry into the next byte, hence the
        // limit on eight neighbouring counts.
        word *= 0x0101010101010101;
        uint8_t sums[group];
        std::memcpy(sums, &word, group);
        for (size_t i = 0; i < group; i += hn::Lanes(d)) {
            const auto own = hn::Add(hn::PromoteTo(d, hn::LoadU(d8, sums + i)), hn::Set(d, sum));
            hn::StoreU(hn::Add(own, hn::LoadU(d, above + x + i)), d, out + x + i);
        }
        // The top byte holds the sum of the whole group.
        sum += word >> 56;
    }
#endif
    // Takes the last pixels, fewer than eight, or the whole row on the scalar target.
    for (; x < width; ++x) out[x] = above[x] + (sum += counts[x]);
}

void integrate_flatness(const uint8_t* breaks, int width, const uint32_t* totals, const uint32_t* above,
                        uint32_t* out)
{
    uint32_t sum = 0;
    int run = 0, x = 0;
#if HWY_TARGET != HWY_SCALAR
    const hn::CappedTag<uint32_t, group> d;
    for (; width - x >= group; x += group) {
        const uint8_t broken = breaks[x / group];
        const uint32_t before = totals[run];
        // The leading zeros are the pixels before the first break. With `run` = 10 and `broken` =
        // 00010000 there are 3, and the gain is `totals[13] - totals[10]` = 3. The loop below then
        // adds 1, 2, 3 and stays at 3. `run` never exceeds `x`, so the look-ups stay within the
        // `width + 1` entries.
        const uint32_t gain = totals[run + std::countl_zero(broken)] - before;
        for (size_t i = 0; i < group; i += hn::Lanes(d)) {
            const auto unbroken = hn::Sub(hn::LoadU(d, totals + run + 1 + i), hn::Set(d, before));
            const auto own = hn::Add(hn::Min(unbroken, hn::Set(d, gain)), hn::Set(d, sum));
            hn::StoreU(hn::Add(own, hn::LoadU(d, above + x + i)), d, out + x + i);
        }
        sum += gain;
        // A break discards the run that came in, and the trailing zeros are the pixels after the
        // last break: 4 for 00010000. The extra bit makes an unbroken group count 8.
        run = (run & -int{broken == 0}) + std::countr_zero(broken | 1u << group);
    }
#endif
    for (; x < width; ++x) {
        run = talmir::is_black(breaks, x) ? 0 : run + 1;
        // The difference of two totals is what this one pixel measures. A break has no entry
        // before its own and adds nothing.
        if (run > 0) sum += totals[run] - totals[run - 1];
        out[x] = above[x] + sum;
    }
}

void mark_steps(const uint8_t* a, const uint8_t* b, int width, uint8_t step, uint8_t* HWY_RESTRICT marks)
{
    for (int x = 0; x < width; ++x) marks[x] = grey_distance(a[x], b[x]) >= step;
}

void count_into_cells(const uint8_t* HWY_RESTRICT bits, int bytes, uint16_t* HWY_RESTRICT cells)
{
    for (int i = 0; i < bytes; ++i) {
        // Counts the seven lower bits by adding neighbouring pairs, then fours, then both halves.
        // The byte 10110000 adds 2 to the high byte of its cell and 1 to the low.
        uint8_t rest = bits[i] & 0x7F;
        rest -= rest >> 1 & 0x55;
        rest = (rest & 0x33) + (rest >> 2 & 0x33);
        cells[i] += ((rest + (rest >> 4)) & 0x0F) << 8 | bits[i] >> 7;
    }
}

}  // namespace common::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace common {

HWY_EXPORT(integrate_counts);
HWY_EXPORT(integrate_flatness);
HWY_EXPORT(mark_steps);
HWY_EXPORT(count_into_cells);

// Calls the variant that Highway picks at run time for the processor.
void integrate_counts(const uint8_t* counts, int width, const uint32_t* above, uint32_t* out)
{
    HWY_DYNAMIC_DISPATCH(integrate_counts)(counts, width, above, out);
}

std::vector<uint32_t> flat_run_totals(int width)
{
    std::vector<uint32_t> totals(size_t{1} + width);
    // Entries 0 to 10 stay 0. After that each pixel adds its whole quotient, so entry 13 is 3 and
    // entry 20 is 9 * 1 + 2 = 11.
    for (size_t run = flat_run + 1; run < totals.size(); ++run) {
        totals[run] = totals[run - 1] + run / flat_run;
    }
    return totals;
}

void integrate_flatness(const uint8_t* breaks, int width, const uint32_t* totals, const uint32_t* above,
                        uint32_t* out)
{
    HWY_DYNAMIC_DISPATCH(integrate_flatness)(breaks, width, totals, above, out);
}

void mark_steps(const uint8_t* a, const uint8_t* b, int width, uint8_t step, uint8_t* marks)
{
    HWY_DYNAMIC_DISPATCH(mark_steps)(a, b, width, step, marks);
}

void count_into_cells(const uint8_t* bits, int bytes, uint16_t* cells)
{
    HWY_DYNAMIC_DISPATCH(count_into_cells)(bits, bytes, cells);
}

}  // namespace common
#endif

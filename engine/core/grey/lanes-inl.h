// What the hand-written vector kernels share. Compiled once for each target.
#if defined(TALMIR_LANES) == defined(HWY_TARGET_TOGGLE)
#ifdef TALMIR_LANES
#undef TALMIR_LANES
#else
#define TALMIR_LANES
#endif

#include <hwy/highway.h>

#include <algorithm>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR
using ByteLanes = hn::ScalableTag<uint8_t>;
using PairLanes = hn::Repartition<uint16_t, ByteLanes>;
using ByteVec = hn::Vec<ByteLanes>;
using PairVec = hn::Vec<PairLanes>;

/// The even or the odd bytes, widened where they are: unlike the lower and upper half, that takes no shuffle.
template <bool Odd>
HWY_INLINE PairVec widened(ByteVec bytes)
{
    const PairVec pairs = hn::BitCast(PairLanes(), bytes);
    return Odd ? hn::ShiftRight<8>(pairs) : pairs & hn::Set(PairLanes(), 0xFF);
}

/// Undoes `widened`, for values that fit a byte.
HWY_INLINE ByteVec interleaved(PairVec even, PairVec odd)
{
    return hn::BitCast(ByteLanes(), even | hn::ShiftLeft<8>(odd));
}

/// Covers columns x0 .. x1 - 1 by calls of `visit(first column)`, the last of which overlaps the one before.
/// Returns false, having done nothing, when they are fewer than a vector.
template <class Visit>
HWY_INLINE bool cover_with_vectors(int x0, int x1, Visit visit)
{
    const int lanes = hn::Lanes(ByteLanes()), last = x1 - lanes;
    if (last < x0) return false;
    for (int x = x0;; x = std::min(x + lanes, last)) {
        visit(x);
        if (x == last) return true;
    }
}
#endif

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif

// Strips are summed in 32 bits, twice as many to a vector, in batches too small to overflow them.
#include "engine/geometry/skew/profile.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/geometry/skew/profile_simd.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::HWY_NAMESPACE {

void add_strip(const uint16_t* cells, int64_t count, uint32_t* sums)
{
    for (int64_t k = 0; k < count; ++k) sums[k] += cells[k];
}

}  // namespace talmir::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace talmir {

HWY_EXPORT(add_strip);

// Strip i covers the strip_length() positions from origin + strip_shift(slope, i) on. The shifts keep the
// order of the strips, so the first strip and the last one reach the first and the last position: the
// length and the origin of a profile follow from the whole map, kept cells or not. The kept cells reach no
// further than from the start of strip 0 or of the last kept strip to the end of the kept cells of the
// other one, and every position outside that sums cells that are not kept, all 0.
Profile project(const CountMap& map, skew_angle slope)
{
    constexpr int64_t strips_per_batch = UINT32_MAX / UINT16_MAX;
    const int64_t last_shift = strip_shift(slope, map.strips() - 1);
    const int64_t origin = std::max<int64_t>(-last_shift, 0);
    Profile profile;
    profile.length = map.strip_length() + std::abs(last_shift);
    if (map.held_strips() == 0 || map.held_length() == 0) return profile;

    const int64_t last_held_shift = strip_shift(slope, map.held_strips() - 1);
    profile.first = origin + std::min<int64_t>(last_held_shift, 0);
    profile.sums.resize(map.held_length() + std::abs(last_held_shift));
    const int64_t held_origin = origin - profile.first;
    for (int64_t first = 0; first < map.held_strips(); first += strips_per_batch) {
        std::vector<uint32_t> sums(profile.sums.size());
        for (int64_t i = first; i < std::min(first + strips_per_batch, map.held_strips()); ++i) {
            uint32_t* slid = &sums[held_origin + strip_shift(slope, i)];
            HWY_DYNAMIC_DISPATCH(add_strip)(map.strip(i), map.held_length(), slid);
        }
        for (size_t k = 0; k < sums.size(); ++k) profile.sums[k] += sums[k];
    }
    return profile;
}

}  // namespace talmir
#endif

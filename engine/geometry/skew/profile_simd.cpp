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

std::vector<int64_t> project(const CountMap& map, skew_angle slope)
{
    constexpr int64_t strips_per_batch = UINT32_MAX / UINT16_MAX;
    const int64_t last_shift = strip_shift(slope, map.strips() - 1);
    const int64_t origin = std::max<int64_t>(-last_shift, 0);
    std::vector<int64_t> profile(map.strip_length() + std::abs(last_shift));

    for (int64_t first = 0; first < map.strips(); first += strips_per_batch) {
        std::vector<uint32_t> sums(profile.size());
        for (int64_t i = first; i < std::min(first + strips_per_batch, map.strips()); ++i) {
            uint32_t* slid = &sums[origin + strip_shift(slope, i)];
            HWY_DYNAMIC_DISPATCH(add_strip)(map.strip(i), map.strip_length(), slid);
        }
        for (size_t k = 0; k < sums.size(); ++k) profile[k] += sums[k];
    }
    return profile;
}

}  // namespace talmir
#endif

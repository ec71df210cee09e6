// The vector target that dispatch chooses for a processor, and that the tests run every target it can choose.
// The probe below is compiled for the same targets as the library's kernels, since they share one setting.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "tests/platform/vector_targets_test.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace talmir::test::HWY_NAMESPACE {

int64_t compiled_for()
{
    return HWY_TARGET;
}

}  // namespace talmir::test::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/targets.h"

namespace talmir::test {
namespace {

HWY_EXPORT(compiled_for);

/// The target whose code a dispatched call runs on a processor that reports `reported`.
int64_t chosen_for(int64_t reported)
{
    hwy::SetSupportedTargetsForTest(reported);
    const int64_t chosen = HWY_DYNAMIC_DISPATCH(compiled_for)();
    hwy::SetSupportedTargetsForTest(0);
    return chosen;
}

#if HWY_ARCH_X86
TEST(VectorTargets, RunTheAvx2CodeOnAProcessorWithAvx512)
{
    constexpr int64_t portable = HWY_EMU128 | HWY_SCALAR;
    constexpr int64_t ssse3 = portable | HWY_SSSE3;
    constexpr int64_t sse4 = ssse3 | HWY_SSE4;
    constexpr int64_t avx2 = sse4 | HWY_AVX2;
    constexpr int64_t avx512 = avx2 | HWY_AVX3;
    const struct {
        int64_t reported, chosen;
    } cases[] = {
        {avx512 | HWY_AVX3_DL, HWY_AVX2},
        {avx512, HWY_AVX2},
        {avx2, HWY_AVX2},
        {sse4, HWY_SSE4},
        {ssse3, HWY_SSSE3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(hwy::TargetName(chosen_for(c.reported))), hwy::TargetName(c.chosen))
            << std::hex << c.reported;
    }
    EXPECT_EQ(HWY_TARGETS & (HWY_AVX2 - 1), 0) << "a target above AVX2 is compiled";
}
#endif

TEST(VectorTargets, AreAllRunByTheTestsOnThisProcessor)
{
    const std::vector<int64_t> run = hwy::SupportedAndGeneratedTargets();
    for (int64_t rest = HWY_TARGETS; rest != 0; rest &= rest - 1) {
        const int64_t target = rest & -rest;
        EXPECT_NE(std::find(run.begin(), run.end(), target), run.end())
            << hwy::TargetName(target) << " is compiled, but this processor cannot run it, so no test does";
    }
}

}  // namespace
}  // namespace talmir::test
#endif

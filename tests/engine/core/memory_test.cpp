#include <gmock/gmock.h>

#include "engine/core/boundary.h"
#include "engine/core/identity.h"
#include "engine/core/memory/allocation.h"
#include "engine/core/memory/buffer.h"
#include "tests/support/allocation_probe.h"

namespace talmir::test {
namespace {

size_t last_size;
int releases;

void* refuse(size_t size, void* (*)(size_t))
{
    last_size = size;
    return nullptr;
}

void count_release(void* block, void (*routine)(void*))
{
    ++releases;
    routine(block);
}

TEST(Allocation, ARefusalIsNullForTheWrappersAndAnExceptionForNew)
{
    talmir_redefine_malloc(refuse);
    const void* block = talmir_malloc(0);
    const size_t asked_by_wrapper = last_size;
    const void* quiet = operator new[](9, std::nothrow);
    const void* loud = guarded([] { return operator new(0); });
    talmir_redefine_malloc(nullptr);

    EXPECT_THAT((std::array{block, quiet, loud}), testing::Each(nullptr));
    EXPECT_EQ(asked_by_wrapper, 0u);
    EXPECT_EQ(last_size, 1u);
}

TEST(Allocation, EachKindOfBlockHasItsOwnHooksAndNullReachesNone)
{
    EXPECT_EQ(talmir_gpu_malloc(8), nullptr);
    void* aligned = talmir_aligned_malloc(100, 256);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 256, 0u);
    const Block<char> zeros(static_cast<char*>(talmir_realloc(talmir_calloc(4, 2), 100)));
    EXPECT_EQ(std::string(zeros.get(), 8), std::string(8, 0));

    releases = 0;
    talmir_redefine_aligned_free(count_release);
    talmir_redefine_gpu_free(count_release);
    talmir_redefine_gpu_malloc(refuse);
    talmir_gpu_free(talmir_gpu_malloc(77));
    talmir_aligned_free(nullptr);
    talmir_aligned_free(aligned);
    talmir_redefine_aligned_free(nullptr);
    talmir_aligned_free(talmir_aligned_malloc(1, 1));
    talmir_redefine_gpu_free(nullptr);
    talmir_redefine_gpu_malloc(nullptr);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(last_size, 77u);
}

TEST(Allocation, AFailedResizeIsNullAndKeepsTheVector)
{
    std::vector<int32_t> values{7};
    EXPECT_EQ(resize_ints_or_null(values, -1), nullptr);
    {
        const AllocationProbe probe(0, 0);
        EXPECT_EQ(resize_ints_or_null(values, 3), nullptr);
    }
    const int32_t* data = resize_ints_or_null(values, 3);
    EXPECT_EQ(data, values.data());
    EXPECT_THAT(values, testing::ElementsAre(7, 0, 0));
}

TEST(Boundary, ViewsRefuseWhatTheContractRefuses)
{
    uint8_t bytes[8];
    const auto status = [](uint8_t* data, int64_t height, int64_t width, int64_t stride) {
        return guarded([&] { checked_bitmap(data, height, width, stride, max_coordinate); });
    };
    EXPECT_EQ(status(bytes, 2, 32, 4), 0);
    EXPECT_EQ(status(nullptr, 0, 32, 4), 0);
    EXPECT_EQ(status(nullptr, 2, 32, 4), -1);
    EXPECT_EQ(status(bytes, 2, 33, 4), -1);
    EXPECT_EQ(status(bytes, -1, 32, 4), -1);
    EXPECT_EQ(status(bytes, 2, 32, 0x80000000u), -1);
    EXPECT_EQ(status(bytes, max_coordinate + 1, 32, 4), -1);
    EXPECT_EQ(guarded([&] { checked_rgb(bytes, 1, INT_MAX / 2, INT_MAX); }), -1);
}

TEST(IdentityDeathTest, TheBannerEndsTheProcess)
{
    EXPECT_EXIT(print_banner(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace talmir::test

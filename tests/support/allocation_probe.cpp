/*
 * Routes the library's malloc, realloc and free through hooks that count blocks and bytes and can
 * refuse a run of requests by number. Constructing a probe resets the one global tally before it
 * installs the hooks; destroying it hands the library null for each. The hooks hold the mutex
 * while the real routine runs, but the accessors take no lock, so read them when no other thread
 * is allocating.
 */
#include "tests/support/allocation_probe.h"

#include <malloc.h>

#include <cstring>
#include <mutex>

#include "talmir.h"

namespace talmir::test {
namespace {

struct Tally {
    // Both ends are included: 3 and 3 refuse the fourth request only. With -1 and -1 nothing is
    // refused, as numbers start at 0.
    int64_t first_refused = 0, last_refused = 0;
    int64_t requests = 0, live_blocks = 0, live_bytes = 0, peak_bytes = 0;
    bool has_refused = false;

    bool grants()
    {
        // Shared by malloc and realloc, and refused requests use up a number too.
        const int64_t number = requests++;
        const bool refused = first_refused <= number && number <= last_refused;
        has_refused |= refused;
        return !refused;
    }

    void* count(void* block, int sign)
    {
        if (!block) return nullptr;
        live_blocks += sign;
        // Measures the usable size, which can exceed the size requested, so that adding and
        // removing a block cancel out.
        live_bytes += sign * static_cast<int64_t>(malloc_usable_size(block));
        peak_bytes = std::max(peak_bytes, live_bytes);
        return block;
    }
};

/// Recursive, because libFuzzer allocates while it reports a fault that it met inside a hook.
std::recursive_mutex mutex;
Tally tally;

void* probe_malloc(size_t size, void* (*routine)(size_t))
{
    const std::lock_guard lock(mutex);
    return tally.grants() ? tally.count(routine(size), +1) : nullptr;
}

void* probe_realloc(void* block, size_t size, void* (*routine)(void*, size_t))
{
    const std::lock_guard lock(mutex);
    // The old block is deducted first, because its size cannot be read once the routine has
    // released it. A refused request never reaches the routine and leaves the old block counted.
    return tally.grants() ? tally.count(routine(tally.count(block, -1), size), +1) : nullptr;
}

/// Scribbles over each block before it goes, so that whatever reads it afterwards reads garbage.
void probe_free(void* block, void (*routine)(void*))
{
    constexpr int released = 0xDB;
    const std::lock_guard lock(mutex);
    if (block) std::memset(block, released, malloc_usable_size(block));
    routine(tally.count(block, -1));
}

}  // namespace

AllocationProbe::AllocationProbe(int64_t first_refused, int64_t last_refused)
{
    tally = {first_refused, last_refused};
    talmir_redefine_malloc(probe_malloc);
    talmir_redefine_realloc(probe_realloc);
    talmir_redefine_free(probe_free);
}

AllocationProbe::~AllocationProbe()
{
    talmir_redefine_malloc(nullptr);
    talmir_redefine_realloc(nullptr);
    talmir_redefine_free(nullptr);
}

int64_t AllocationProbe::requests() const
{
    return tally.requests;
}

bool AllocationProbe::has_refused() const
{
    return tally.has_refused;
}

int64_t AllocationProbe::live_blocks() const
{
    return tally.live_blocks;
}

int64_t AllocationProbe::peak_bytes() const
{
    return tally.peak_bytes;
}

}  // namespace talmir::test

// Watches and refuses the library's allocations, through its hooks.
#pragma once

#include <cstdint>

namespace talmir::test {

/// While it lives, it counts what passes the hooks on any thread, and overwrites each block that is freed.
/// Only one may live at a time.
class AllocationProbe {
public:
    /// Refuses the requests numbered `first_refused` to `last_refused`, counting from 0.
    explicit AllocationProbe(int64_t first_refused = -1, int64_t last_refused = -1);
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    int64_t requests() const;
    bool has_refused() const;
    int64_t live_blocks() const;
    int64_t peak_bytes() const;
};

/// The most heap that `call` holds at any moment.
template <class Call>
int64_t peak_heap_of(Call call)
{
    const AllocationProbe probe;
    call();
    return probe.peak_bytes();
}

}  // namespace talmir::test

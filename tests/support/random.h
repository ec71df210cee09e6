#pragma once

#include <cstdint>
#include <random>

namespace talmir::test {

/// Seeded numbers that are the same with every standard library.
class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}

    /// From `low` to `high`, both included.
    int between(int low, int high) { return static_cast<int>(low + engine_() % (int64_t{high} - low + 1)); }
    bool chance(int percent) { return between(0, 99) < percent; }
    uint8_t byte() { return static_cast<uint8_t>(engine_()); }

private:
    std::mt19937 engine_;
};

}  // namespace talmir::test

#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>

namespace talmir::test {

/// Decisions read from a string of bytes. The first four seed a generator that takes over where the string
/// ends, so a fuzzer can steer every decision, and a bare seed still makes them all.
class Choices {
public:
    explicit Choices(uint32_t seed) : state_(seed) {}
    explicit Choices(std::span<const uint8_t> input) : input_(input) { state_ = bytes(4); }

    uint8_t byte()
    {
        if (input_.empty()) return generate();
        const uint8_t value = input_.front();
        input_ = input_.subspan(1);
        return value;
    }

    uint32_t bytes(int count)
    {
        uint32_t value = 0;
        while (count-- > 0) value = value << 8 | byte();
        return value;
    }

    /// From `low` to `high`, both included; `low` when `high` is less.
    int between(int low, int high)
    {
        const int64_t count = std::max<int64_t>(int64_t{high} - low + 1, 1);
        return static_cast<int>(low + bytes(count <= 64 ? 1 : count <= 16384 ? 2 : 4) % count);
    }

    bool chance(int percent) { return byte() * 100 >= (100 - percent) * 256; }

    template <class T>
    T pick(std::initializer_list<T> values)
    {
        return values.begin()[between(0, static_cast<int>(values.size()) - 1)];
    }

    /// Mostly from `low` to `high`; now and then any value of T, above all those where arithmetic breaks.
    template <class T = uint32_t>
    T setting(int low, int high)
    {
        if (chance(88)) return static_cast<T>(between(low, high));
        constexpr int64_t top = std::numeric_limits<T>::max();
        const int64_t edge = pick<int64_t>({0, 64, 256, 32768, 65536, top / 2, top, bytes(4)});
        return static_cast<T>(edge + between(-2, 1));
    }

private:
    /// SplitMix64.
    uint8_t generate()
    {
        uint64_t z = state_ += 0x9E3779B97F4A7C15;
        z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
        return static_cast<uint8_t>((z ^ z >> 27) * 0x94D049BB133111EB >> 56);
    }

    std::span<const uint8_t> input_;
    uint64_t state_ = 0;
};

}  // namespace talmir::test

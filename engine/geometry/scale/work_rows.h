#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace talmir {

/// A few rows of zeros that start and end on a cache line, so that vector loops need no tail.
class WorkRows {
public:
    static constexpr size_t line = 64;
    static constexpr size_t padded(size_t width) { return (width + line - 1) / line * line; }

    WorkRows(int count, size_t width) : length_(padded(width)), bytes_(count * length_ + line) {}

    std::span<uint8_t> operator[](int i) { return {bytes_.data() + offset(i), length_}; }
    std::span<const uint8_t> operator[](int i) const { return {bytes_.data() + offset(i), length_}; }

private:
    size_t offset(int i) const { return -reinterpret_cast<uintptr_t>(bytes_.data()) % line + i * length_; }

    size_t length_;
    std::vector<uint8_t> bytes_;
};

}  // namespace talmir

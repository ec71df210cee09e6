#pragma once

#include "engine/core/memory/buffer.h"

namespace talmir {

/// An array of plain values that grows block by block, so that growing copies nothing and never holds two
/// generations of a large array at once.
template <class T>
class BlockArray {
public:
    /// Adds an uninitialised item and returns its index.
    int32_t grow()
    {
        if (size_ % block_size == 0) blocks_.emplace_back(block_size);
        return static_cast<int32_t>(size_++);
    }

    T& operator[](uint32_t i) { return blocks_[i / block_size][i % block_size]; }
    const T& operator[](uint32_t i) const { return blocks_[i / block_size][i % block_size]; }

private:
    static constexpr uint32_t block_size = 2048;

    std::vector<Buffer<T>> blocks_;
    uint32_t size_ = 0;
};

}  // namespace talmir

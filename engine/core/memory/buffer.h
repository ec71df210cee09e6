// Work arrays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace talmir {

/// A fixed array of plain values that starts uninitialised, for data that is written before it is read.
template <class T>
class Buffer {
public:
    Buffer() = default;
    explicit Buffer(size_t size) : items_(new T[size]), size_(size) {}

    size_t size() const { return items_ ? size_ : 0; }
    T* data() { return items_.get(); }
    const T* data() const { return items_.get(); }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }

private:
    std::unique_ptr<T[]> items_;
    size_t size_ = 0;
};

/// Resizes `v` and returns its data; null, with `v` as it was, when `n` is negative or memory runs out.
template <class T>
T* resize_or_null(std::vector<T>& v, int32_t n) noexcept
{
    if (n < 0) return nullptr;
    try {
        v.resize(n);
        return v.data();
    } catch (...) {
        return nullptr;
    }
}

inline constexpr auto resize_bytes_or_null = resize_or_null<uint8_t>;
inline constexpr auto resize_ints_or_null = resize_or_null<int32_t>;

}  // namespace talmir

// What an export is made of: checks that turn scalars into views, behind one exception barrier.
#pragma once

#include <climits>
#include <type_traits>

#include "engine/core/raster/views.h"

namespace talmir {

inline constexpr int32_t status_ok = 0;
inline constexpr int32_t status_failed = -1;

/// The largest height or width of a page whose coordinates are kept in 16 bits.
inline constexpr int max_coordinate = 32766;

/// Carries a failure status up to the barrier.
struct Failure {
    int32_t status = status_failed;
};

/// Fails the running export with `status` unless `condition` holds.
inline void require(bool condition, int32_t status = status_failed)
{
    if (!condition) [[unlikely]] {
        throw Failure{status};
    }
}

/// Passes on the result of a routine that returns a status, and fails when it is negative.
inline int32_t require_ok(int32_t result)
{
    require(result >= 0, result);
    return result;
}

/// What a handle or an out-pointer points to; fails on null.
template <class T>
T& checked(T* pointer)
{
    require(pointer != nullptr);
    return *pointer;
}

/// A size from 0 to `limit`. An unsigned 32-bit size of 2^31 or more fails like a negative one.
inline int checked_size(int64_t size, int limit = INT_MAX)
{
    require(size >= 0 && size <= limit);
    return static_cast<int>(size);
}

/// The view of a caller's image. Only an empty image may have a null pointer.
template <int Bits, class Byte>
View<Byte, Bits> checked_view(Byte* data, int64_t height, int64_t width, int64_t stride, int limit = INT_MAX)
{
    const View<Byte, Bits> view{data, checked_size(height, limit), checked_size(width, limit),
                                checked_size(stride)};
    require(view.stride >= view.row_bytes());
    require(data != nullptr || view.empty());
    return view;
}

template <class Byte>
View<Byte, 1> checked_bitmap(Byte* data, int64_t height, int64_t width, int64_t stride, int limit = INT_MAX)
{
    return checked_view<1>(data, height, width, stride, limit);
}

template <class Byte>
View<Byte, 8> checked_grey(Byte* data, int64_t height, int64_t width, int64_t stride, int limit = INT_MAX)
{
    return checked_view<8>(data, height, width, stride, limit);
}

template <class Byte>
View<Byte, 24> checked_rgb(Byte* data, int64_t height, int64_t width, int64_t stride, int limit = INT_MAX)
{
    return checked_view<24>(data, height, width, stride, limit);
}

/// The exception barrier. Work that returns nothing gives 0, other work gives its result. After an
/// exception the result is null for work that returns a pointer, else the failure's status or -1.
template <class Work>
auto guarded(Work&& work) noexcept
{
    using Result = std::invoke_result_t<Work>;
    int32_t status = status_failed;
    try {
        if constexpr (std::is_void_v<Result>) {
            work();
            return status_ok;
        } else if constexpr (std::is_pointer_v<Result>) {
            return work();
        } else {
            return static_cast<int32_t>(work());
        }
    } catch (const Failure& failure) {
        status = failure.status;
    } catch (...) {
    }
    if constexpr (std::is_pointer_v<Result>) {
        static_cast<void>(status);
        return Result{};
    } else {
        return status;
    }
}

/// The whole of a getter: stores the handle's `field` through `out`.
template <class Handle, class Owner, class Field, class Out>
int32_t get_setting(const Handle* handle, Field Owner::*field, Out* out) noexcept
{
    if (!handle || !out) return status_failed;
    *out = static_cast<Out>(handle->*field);
    return status_ok;
}

/// The whole of a setter: stores `value` in the handle's `field` when `valid`.
template <class Handle, class Owner, class Field, class Value>
int32_t set_setting(Handle* handle, Field Owner::*field, Value value, bool valid = true) noexcept
{
    if (!handle || !valid) return status_failed;
    handle->*field = static_cast<Field>(value);
    return status_ok;
}

}  // namespace talmir

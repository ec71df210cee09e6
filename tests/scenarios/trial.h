// What a scenario runs on: its decisions, its buffers, and a digest of all that the library shows it.
#pragma once

#include <array>
#include <climits>
#include <tuple>
#include <type_traits>

#include "talmir.h"
#include "tests/scenarios/choices.h"

namespace talmir::test {

struct Size {
    int height, width;
};

struct Image {
    uint8_t* data;
    int height, width, stride;

    Size size() const { return {height, width}; }
    uint8_t* row(int y) const { return data + ptrdiff_t{y} * stride; }
};

/// How long the rows of an image are.
enum class Rows {
    packed,       ///< The bytes that the pixels need.
    loose,        ///< Those, and often some more.
    words,        ///< The 32-bit words that the pixels need.
    loose_words,  ///< Those, and often some more.
};

/// Whether a trial may now and then be costly: a large page, an extent near a limit, dozens of threads.
enum class Extremes { off, on };

struct Outcome {
    bool succeeded = true;  ///< No call failed.
    uint64_t digest = 0;    ///< Of every result, every callback's arguments and every buffer.

    bool operator==(const Outcome&) const = default;
};

/// Ends the process unless the library has kept `promise`.
void insist(bool kept, const char* promise);

/// One run of a scenario. One trial in five is hostile: some of its arguments are null, negative or do not
/// fit the others, though never so that a buffer is smaller than they say. A trial takes its memory from
/// malloc, so that the allocation hooks see only the library's.
class Trial : public Choices {
public:
    Trial(Choices choices, Extremes extremes) : Choices(choices), extremes_(extremes), hostile_(chance(20)) {}
    ~Trial();
    Trial(const Trial&) = delete;
    Trial& operator=(const Trial&) = delete;

    /// Whether to get the next argument wrong.
    bool misbehaves(int percent = 12) { return hostile_ && chance(percent); }
    /// `value`, or when misbehaving one near it.
    int roughly(int value)
    {
        return misbehaves() ? static_cast<int>(int64_t{value} + between(-4, 4)) : value;
    }
    /// Mostly small. The extremes are a large page, a ribbon near a 16-bit limit, and a vast empty page.
    Size size();
    /// A range [first, second) within [0, extent), often all of it.
    std::pair<int, int> range(int extent);
    int threads() { return goes_to_extremes(2) ? pick({9, 70, INT_MAX}) : between(1, 4); }

    /// A heap block of exactly `size` bytes that lasts as long as the trial, or null for an absurd size.
    uint8_t* buffer(int64_t size);
    /// An image in such a block, for the library to write to.
    Image blank(Size size, int bits_per_pixel, Rows rows);
    /// The same with something drawn on it.
    Image page(Size size, int bits_per_pixel, Rows rows);

    template <class... Values>
    void note(Values... values)
    {
        (mix(static_cast<uint64_t>(values)), ...);
    }
    void note_bytes(const void* bytes, size_t size);

    /// Calls an export and notes its result.
    template <class Result, class... Parameters, class... Arguments>
    Result attempt(Result (*function)(Parameters...), Arguments... arguments)
    {
        const Result result = std::apply(function, std::tuple{spoil(static_cast<Parameters>(arguments))...});
        if constexpr (!std::is_pointer_v<Result>) note(result);
        return result;
    }

    /// The same, where a negative or null result means that the trial has not succeeded.
    template <class Function, class... Arguments>
    auto call(Function function, Arguments... arguments)
    {
        const auto result = attempt(function, arguments...);
        if constexpr (std::is_pointer_v<decltype(result)>) {
            outcome_.succeeded &= result != nullptr;
        } else {
            outcome_.succeeded &= result >= 0;
        }
        return result;
    }

    /// Calls an export whose remaining parameters point to its answers, and notes and returns those.
    template <class... Parameters, class... Arguments>
    auto ask(int32_t (*function)(Parameters...), Arguments... arguments)
    {
        using Last = std::tuple_element_t<sizeof...(Parameters) - 1, std::tuple<Parameters...>>;
        std::array<std::remove_pointer_t<Last>, sizeof...(Parameters) - sizeof...(Arguments)> answers{};
        std::apply([&](auto&... answer) { call(function, arguments..., &answer...); }, answers);
        note_bytes(answers.data(), sizeof answers);
        return answers;
    }

    /// Leaves a setting at its default, or sets it as `setting` chooses.
    template <class Handle, class Value>
    void maybe_set(int32_t (*setter)(Handle*, Value), Handle* handle, int low, int high)
    {
        if (chance(40)) attempt(setter, handle, setting<Value>(low, high));
    }

    /// Adds the buffers to the digest.
    Outcome finish();

private:
    bool goes_to_extremes(int percent) { return extremes_ == Extremes::on && chance(percent); }

    /// A `void*` is the host's own context, which the library only passes on.
    template <class T>
    T spoil(T argument)
    {
        if constexpr (std::is_pointer_v<T> && !std::is_same_v<T, void*>) {
            if (misbehaves(3)) return nullptr;
        } else if constexpr (std::is_integral_v<T> && sizeof(T) == 4) {
            if (misbehaves(3)) return static_cast<T>(pick({-1, -4, -33, -65536, -INT_MAX, INT_MIN}));
        }
        return argument;
    }

    void mix(uint64_t value);

    const Extremes extremes_;
    const bool hostile_;
    Outcome outcome_;
    std::array<std::span<uint8_t>, 16> buffers_;
    size_t buffer_count_ = 0;
};

/// The context of a row reader: hands out the rows of a packed page.
struct RowFeed {
    Trial& trial;
    Image page;
    int y = 0;

    static int32_t read(void* feed, int32_t next, uint8_t* row);
};

}  // namespace talmir::test

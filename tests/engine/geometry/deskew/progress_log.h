/*
 * Collects a call's progress reports in order. The log pointer is static so that the lambda needs
 * no capture and can convert to a plain function pointer.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace talmir::test {

using ProgressCalls = std::vector<std::pair<uint32_t, uint32_t>>;

/// What `call(callback)` tells the callback.
template <class Call>
ProgressCalls progress_of(Call call)
{
    static ProgressCalls* log;
    ProgressCalls calls;
    log = &calls;
    call([](uint32_t done, uint32_t total) { log->emplace_back(done, total); });
    log = nullptr;
    return calls;
}

}  // namespace talmir::test

// How engine routines report their failures. A report never throws and never changes what its routine
// returns. A null or empty holder means no report, which is how every export calls the engine.
#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <new>

namespace talmir {

class QimLogger;
using logger_holder = boost::shared_ptr<QimLogger>;

inline constexpr uint32_t owner_logger = 6144;
inline constexpr uint32_t owner_engine = 6816;

inline constexpr int32_t severity_trace = 120;
inline constexpr int32_t severity_trace_block = 140;
inline constexpr int32_t severity_info = 160;
inline constexpr int32_t severity_warning = 180;
inline constexpr int32_t severity_error = 192;

inline constexpr uint32_t code_closing_failed = 9;
inline constexpr uint32_t code_joining_failed = 16;
inline constexpr uint32_t code_no_list_item = 34;
inline constexpr uint32_t code_no_work_vector = 145;
inline constexpr uint32_t code_components_failed = 257;
inline constexpr uint32_t code_invalid_parameters = 1024;

/// Writes a record with the text "DEFAULT_ERROR_MSG". Returns what `log_message` does.
int32_t report_error(logger_holder* log, uint32_t owner, uint32_t severity, uint32_t code) noexcept;

/// Reports an engine error under `code` and returns -1.
int report_failure(logger_holder* log, uint32_t code) noexcept;

/// Reports "Cannot allocate memory." under `code` and returns -1.
int report_out_of_memory(logger_holder* log, uint32_t code) noexcept;

/// Runs `work` and returns 0; when it runs out of memory, reports that under `code` and returns -1.
template <class Work>
int reporting_out_of_memory(logger_holder* log, uint32_t code, Work&& work)
{
    try {
        work();
        return 0;
    } catch (const std::bad_alloc&) {
        return report_out_of_memory(log, code);
    }
}

}  // namespace talmir

// The logger interface and the operations on any logger. A logger has no lock.
#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/log/report.h"

namespace talmir {

class QimLogger {
public:
    QimLogger(uint32_t filter, uint32_t flags, uint32_t verbose)
        : severity_filter(filter), trace_flags(flags), verbose_level(verbose)
    {
        // Left to itself, a stream that runs out of memory drops the text in silence.
        trace.exceptions(std::ios::badbit);
    }
    virtual ~QimLogger() = default;

    /// A logger of the same class and settings that has collected nothing.
    virtual logger_holder clone() const = 0;
    /// The text collected so far, for a logger that collects.
    virtual std::string get_text() const { return {}; }
    /// Delivers one record.
    virtual int32_t write(uint32_t owner, uint32_t severity, uint32_t code, const char* text) = 0;

    uint32_t severity_filter;  ///< Records of a lower severity are not written.
    uint32_t trace_flags;      ///< Each bit switches one kind of trace block on.
    uint32_t verbose_level;    ///< Records that ask for a higher level are not written.
    std::ostringstream trace;  ///< Where a trace block is assembled until `flush_trace`.
};

/// Writes one record, tagged when the logger lets trace blocks through. Returns the result of the write,
/// 0 when the logger is null or filters the record out, and -1 after an exception.
int32_t log_message(QimLogger* logger, uint32_t owner, int32_t severity, uint32_t code, int32_t verbose,
                    const char* text) noexcept;

/// Wraps `record` in the tag of its severity, if that has one.
std::string& format_log_record(uint32_t owner, uint32_t severity, uint32_t code, std::string& record);

/// Changes the settings, keeping the trace flags when `flags` is 0, and empties the trace stream.
/// Returns 1; or 0, after a report and with nothing changed, for a filter or level off the scale.
int32_t configure_logger(QimLogger& logger, uint32_t filter, uint32_t flags, int32_t verbose);

/// Writes the trace stream as one record, unless the filter is above `severity`, and empties it.
int32_t flush_trace(QimLogger& logger, uint32_t owner = 0, int32_t severity = severity_trace_block,
                    uint32_t code = 0);

}  // namespace talmir

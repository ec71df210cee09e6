/*
 * Filters log records, tags them and hands them to the logger's virtual `write`. log_message
 * checks severity and verbosity, and adds tags only when the filter also admits trace blocks. Text
 * assembled in the logger's trace stream takes another path: flush_trace checks the severity alone
 * and writes it untagged as one record. configure_logger reports bad settings through the same
 * logger, whose current filter still applies to that report.
 */
#include "engine/core/log/logger.h"

#include <algorithm>
#include <cstdio>

namespace talmir {
namespace {

constexpr uint32_t severities[] = {severity_trace, severity_trace_block, severity_info, severity_warning,
                                   severity_error};
constexpr int32_t max_verbose_level = 3;

bool lets_through(const QimLogger& logger, int32_t severity)
{
    return static_cast<int32_t>(logger.severity_filter) <= severity;
}

std::string take_trace(QimLogger& logger)
{
    // On an rvalue stream str() moves the text out and leaves the buffer empty; clear() resets
    // only the error flags.
    std::string text = std::move(logger.trace).str();
    logger.trace.clear();
    return text;
}

int32_t refuse_settings(QimLogger& logger, const char* text)
{
    log_message(&logger, owner_logger, severity_error, code_invalid_parameters, 1, text);
    return 0;
}

}  // namespace

std::string& format_log_record(uint32_t owner, uint32_t severity, uint32_t code, std::string& record)
{
    switch (severity) {
        case severity_trace:
            return record = "<TRACE>" + record + "</TRACE>\n";
        case severity_info:
            return record = "<INFO>" + record + "</INFO>\n";
        case severity_warning:
            return record = "<WARNING>" + record + "</WARNING>\n";
        case severity_error: {
            char tag[64];
            // Each number takes at most 10 characters in hexadecimal, so the tag needs at most 45
            // bytes with its terminator.
            std::snprintf(tag, sizeof tag, "<ERROR OWNER=\"%#x\" CODE=\"%#x\">", owner, code);
            return record = tag + record + "</ERROR>\n";
        }
        default:
            return record;
    }
}

int32_t log_message(QimLogger* logger, uint32_t owner, int32_t severity, uint32_t code, int32_t verbose,
                    const char* text) noexcept
{
    if (!logger || !lets_through(*logger, severity)) return 0;
    if (static_cast<int32_t>(logger->verbose_level) < verbose) return 0;
    if (owner == 0) owner = owner_logger;
    try {
        if (!lets_through(*logger, severity_trace_block)) return logger->write(owner, severity, code, text);
        std::string record = text;
        return logger->write(owner, severity, code, format_log_record(owner, severity, code, record).c_str());
    } catch (...) {
        // Also reached when `write` throws, which noexcept would otherwise turn into termination.
        return -1;
    }
}

int32_t configure_logger(QimLogger& logger, uint32_t filter, uint32_t flags, int32_t verbose)
{
    if (std::ranges::count(severities, filter) == 0) {
        return refuse_settings(logger, "Invalid parameters: severity filter.");
    }
    if (verbose < 1 || verbose > max_verbose_level) {
        return refuse_settings(logger, "Invalid parameters: verbose level.");
    }
    logger.severity_filter = filter;
    logger.verbose_level = verbose;
    if (flags != 0) logger.trace_flags = flags;
    take_trace(logger);
    return 1;
}

int32_t flush_trace(QimLogger& logger, uint32_t owner, int32_t severity, uint32_t code)
{
    // Taken before the filter is asked, so text that is filtered out is dropped and not left for
    // the next block.
    const std::string text = take_trace(logger);
    return lets_through(logger, severity) ? logger.write(owner, severity, code, text.c_str()) : 0;
}

}  // namespace talmir

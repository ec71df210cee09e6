/*
 * Turns a failure into one log record and a fixed return value, so that a caller can log and
 * return in one statement. Without a holder only the record is skipped.
 */
#include "engine/core/log/report.h"

#include "engine/core/log/logger.h"

namespace talmir {

int32_t report_error(logger_holder* log, uint32_t owner, uint32_t severity, uint32_t code) noexcept
{
    return log ? log_message(log->get(), owner, severity, code, 1, "DEFAULT_ERROR_MSG") : 0;
}

int report_failure(logger_holder* log, uint32_t code) noexcept
{
    report_error(log, owner_engine, severity_error, code);
    return -1;
}

int report_out_of_memory(logger_holder* log, uint32_t code) noexcept
{
    if (log) log_message(log->get(), owner_engine, severity_error, code, 1, "Cannot allocate memory.");
    return -1;
}

}  // namespace talmir

// The concrete loggers.
#pragma once

#include <boost/make_shared.hpp>

#include "engine/core/log/logger.h"

namespace talmir {

/// Collects every record in one text, with nothing between the records.
class QimLoggerFomrString final : public QimLogger {
public:
    using QimLogger::QimLogger;

    logger_holder clone() const override
    {
        return boost::make_shared<QimLoggerFomrString>(severity_filter, trace_flags, verbose_level);
    }

    std::string get_text() const override { return text_; }

    int32_t write(uint32_t owner, uint32_t severity, uint32_t code, const char* text) override
    {
        // Printed as signed, so values from 2^31 up come out negative: 0xFFFFFFFF is written as
        // -1.
        const auto decimal = [](uint32_t n) { return std::to_string(static_cast<int32_t>(n)); };
        // The text follows the digits of the code directly: owner 1, severity 2, code 3 and text
        // "abc" add "owner : 1, severity : 2, code : 3abc".
        text_ += "owner : " + decimal(owner) + ", severity : " + decimal(severity) +
                 ", code : " + decimal(code) + text;
        return 0;
    }

private:
    // Only grows, as no method here empties it; a clone starts with an empty one.
    std::string text_;
};

using logger_callback_4 = int32_t (*)(void* context, uint32_t owner, uint32_t severity, uint32_t code);
using logger_callback_5 = int32_t (*)(void* context, uint32_t owner, uint32_t severity, uint32_t code,
                                      const char* text);

/// Forwards every record to a callback, and returns its answer.
template <class Callback>
class CallbackLogger final : public QimLogger {
public:
    // `callback` must not be null, as `write` calls it without a check.
    CallbackLogger(Callback callback, void* context, uint32_t filter, uint32_t flags, uint32_t verbose)
        : QimLogger(filter, flags, verbose), context_(context), callback_(callback)
    {}

    // The clone gets the same callback and context, so both loggers report to one receiver.
    logger_holder clone() const override
    {
        return boost::make_shared<CallbackLogger>(callback_, context_, severity_filter, trace_flags,
                                                  verbose_level);
    }

    int32_t write(uint32_t owner, uint32_t severity, uint32_t code,
                  [[maybe_unused]] const char* text) override
    {
        // Decided at compile time, since a call with the text would not compile for a
        // four-argument callback.
        if constexpr (std::is_same_v<Callback, logger_callback_5>) {
            return callback_(context_, owner, severity, code, text);
        } else {
            return callback_(context_, owner, severity, code);
        }
    }

private:
    // Handed to the callback as it is and not owned: whoever supplies it must keep it valid while
    // this logger or a clone may still write.
    void* context_;
    Callback callback_;
};

using QimLogger_from_functor_4 = CallbackLogger<logger_callback_4>;
using QimLogger_from_functor_5 = CallbackLogger<logger_callback_5>;

}  // namespace talmir

/*
 * Sets the two settings whose setters are not exported: the smoothing passes and the logger.
 */
#include "engine/segment/mrc/handle.h"

namespace talmir {

int32_t mrc_set_foreground_smoothing(mrc_handle* handle, uint16_t passes)
{
    return set_setting(handle, &mrc_handle::foreground_smoothing, passes);
}

int32_t mrc_set_logger_callback(mrc_handle* handle, logger_callback_5 callback, void* context)
{
    constexpr uint32_t no_traces = 0;
    constexpr uint32_t verbose_level = 2;
    return guarded([&] {
        mrc_handle& settings = checked(handle);
        if (!callback) return;
        // The new logger is complete before it replaces the old one, so an exception while
        // building it changes nothing.
        settings.logger = std::make_unique<logger_holder>(boost::make_shared<QimLogger_from_functor_5>(
            callback, context, severity_error, no_traces, verbose_level));
    });
}

}  // namespace talmir

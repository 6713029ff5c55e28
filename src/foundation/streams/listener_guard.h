#pragma once

#include <exception>

namespace foundation::detail {

// Listener callbacks run from add() or from posted calls; what they throw must not stop the delivery to
// the other listeners nor reach the event loop, so it is logged here.
void logListenerFailure();
// An error event reached a listener that has no error callback.
void logUnhandledStreamError(const std::exception_ptr& error);

template <typename Callback> void invokeListener(const Callback& callback)
{
    try {
        callback();
    } catch (...) {
        logListenerFailure();
    }
}

} // namespace foundation::detail

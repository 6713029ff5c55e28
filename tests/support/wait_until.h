#pragma once

#include "support/run_task.h"

#include <QDeadlineTimer>

#include <chrono>
#include <functional>

namespace test {

// Runs the event loop until `condition` holds; false when `limit` passed first.
inline bool waitUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        spinEventLoop(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace test

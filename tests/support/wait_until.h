#pragma once

#include "foundation/async/post_call.h"
#include "support/run_task.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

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

// Runs the event loop until the calls posted so far have run, and the calls those posted in turn, at least
// `links` deep: each delivery of the event bus or of a stream, and each zero pause, is one link. Timers are
// not waited for; wait for what they lead to with waitUntil. Fails the test when `limit` passes first.
inline void waitForPostedCalls(int links = 10, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    QDeadlineTimer deadline(limit);
    for (int link = 0; link < links; ++link) {
        // Shared: a marker that runs only after the limit must not write into a finished call.
        auto ran = std::make_shared<bool>(false);
        foundation::postCall([ran] { *ran = true; });
        while (!*ran) {
            if (deadline.hasExpired()) {
                ADD_FAILURE() << "posted calls did not run within " << limit.count() << " ms";
                return;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
}

} // namespace test

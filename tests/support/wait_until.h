#pragma once

#include "foundation/async/post_call.h"
#include "support/own_time_clock.h"
#include "support/run_task.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace test {

// Waits and limits below count the test thread's own time (OwnTimeClock): on a busy machine, the time the
// thread waited for a processor is added, so the code under test gets the time it would have on an idle one.

// Runs the event loop for `span`.
inline void waitOwnTime(std::chrono::milliseconds span)
{
    OwnTimeClock clock;
    clock.start();
    do
        QTest::qWait(5);
    while (clock.elapsedMs() < static_cast<double>(span.count()));
}

// Runs `turn` (one short turn of the event loop) until `condition` holds; false when `limit` passed first.
inline bool waitUntilWith(
    const std::function<bool()>& condition, std::chrono::milliseconds limit, void (*turn)())
{
    OwnTimeClock clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsedMs() >= static_cast<double>(limit.count()))
            return false;
        turn();
    }
    return true;
}

// Runs the event loop until `condition` holds; false when `limit` passed first.
inline bool waitUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    return waitUntilWith(condition, limit, [] { spinEventLoop(std::chrono::milliseconds(5)); });
}

// As waitUntil, and objects whose deletion was deferred (deleteLater) are deleted meanwhile, as the
// application's own event loop would: a widget replaced on screen is gone from the tree.
inline bool waitUntilDeleting(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    return waitUntilWith(condition, limit, [] { QTest::qWait(5); });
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

/*
 * Checks that posted calls run after the current step, in the order of posting, and that a failing
 * call does not stop those behind it. A zero pause is shown to take its place in the same line as
 * posted calls. The lambdas refer to local lists, so the event loop has to run before a test
 * returns.
 */
#include "foundation/async/post_call.h"
#include "foundation/async/zero_pause.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

using foundation::postCall;

namespace {

QCoro::Task<> pauseAndRecord(QStringList* order)
{
    order->append(QStringLiteral("coroutine before pause"));
    co_await foundation::zeroPause();
    order->append(QStringLiteral("coroutine after pause"));
}

} // namespace

TEST(PostCall, RunsAfterTheCurrentStepInPostingOrderAcrossNesting)
{
    QStringList order;
    // Posting from inside a call goes to the end of the line: a adds a1 while b and c are already
    // waiting, which gives a, b, c, a1, b1.
    postCall([&order] {
        order.append(QStringLiteral("a"));
        postCall([&order] { order.append(QStringLiteral("a1")); });
    });
    postCall([&order] {
        order.append(QStringLiteral("b"));
        postCall([&order] { order.append(QStringLiteral("b1")); });
    });
    postCall([&order] { order.append(QStringLiteral("c")); });
    order.append(QStringLiteral("step end"));

    test::spinEventLoop();
    test::spinEventLoop();

    EXPECT_EQ(order, QStringList({ "step end", "a", "b", "c", "a1", "b1" }));
}

TEST(PostCall, AThrowingCallIsLoggedAndTheQueueGoesOn)
{
    test::LogCapture log;
    QStringList order;
    // The exception is caught and logged, so the call posted next still runs.
    postCall([] { throw std::runtime_error("broken call"); });
    postCall([&order] { order.append(QStringLiteral("after")); });

    test::spinEventLoop();

    EXPECT_EQ(order, QStringList({ "after" }));
    EXPECT_EQ(log.lines, QStringList({ "A posted call failed: broken call" }));
}

TEST(ZeroPause, ResumesBehindWhatWasPostedBeforeAndAheadOfWhatComesAfter)
{
    QStringList order;
    postCall([&order] { order.append(QStringLiteral("posted before")); });
    // The coroutine starts at once and runs up to its pause, so its first entry comes before "step
    // end". The pause then queues it between the two posted calls.
    auto task = pauseAndRecord(&order);
    postCall([&order] { order.append(QStringLiteral("posted after")); });
    order.append(QStringLiteral("step end"));

    test::runTask(std::move(task));
    test::spinEventLoop();

    EXPECT_EQ(order,
        QStringList({ "coroutine before pause", "step end", "posted before", "coroutine after pause",
            "posted after" }));
}

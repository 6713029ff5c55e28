/*
 * Checks test::runTask against coroutines that suspend on a short single-shot QTimer and then
 * return, throw or outlast the watchdog. Each test reads the result from the returned outcome:
 * whether the run finished, its value, or the stored exception.
 */
#include "support/run_task.h"

#include <QCoro/QCoroTimer>

#include <gtest/gtest-spi.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

QCoro::Task<int> answerLater()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(5ms);
    co_await timer;
    co_return 42;
}

QCoro::Task<int> throwAfterSuspension()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(5ms);
    co_await timer;
    throw std::runtime_error("boom");
}

QCoro::Task<> finishAfter(std::chrono::milliseconds delay)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
}

} // namespace

TEST(RunTask, ReturnsTheValueOfACoroutineThatSuspends)
{
    const auto outcome = test::runTask(answerLater());
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.value, 42);
}

TEST(RunTask, RecordsWhatTheCoroutineThrew)
{
    const auto outcome = test::runTask(throwAfterSuspension());
    EXPECT_TRUE(outcome.finished);
    EXPECT_THROW(outcome.rethrow(), std::runtime_error);
}

TEST(RunTask, WatchdogEndsARunThatNeverFinishes)
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // The coroutine needs 60ms but the limit is 10ms, so the run ends unfinished.
        const auto outcome = test::runTask(finishAfter(60ms), 10ms);
        EXPECT_FALSE(outcome.finished);
    }
    // Exactly one failure is expected, from the watchdog; a failing EXPECT_FALSE above would be
    // intercepted too and raise the count to 2.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).failed());
    test::spinEventLoop(100ms); // the late coroutine ends without touching the finished run
}

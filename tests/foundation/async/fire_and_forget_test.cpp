/*
 * Checks that a detached task runs on without its caller and that an exception escaping it ends up
 * in the log. One coroutine can fail at different points, and the table pairs each choice with the
 * expected log lines. The end flag tells a completed run from one cut short.
 */
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/zero_pause.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

using foundation::fireAndForget;

namespace {

enum class Failure { none, beforeFirstPause, afterPause, notStdException };

QCoro::Task<int> work(Failure failure, bool* reachedEnd)
{
    // Thrown before any suspension, but still inside the coroutine, so the task carries it instead
    // of the call to work().
    if (failure == Failure::beforeFirstPause)
        throw std::runtime_error("refused at once");
    co_await foundation::zeroPause();
    if (failure == Failure::afterPause)
        throw std::invalid_argument("refused later");
    // An int has no what() text, so the log can only say "unknown exception".
    if (failure == Failure::notStdException)
        throw 42;
    *reachedEnd = true;
    co_return 7;
}

struct DetachedCase
{
    const char* name;
    Failure failure;
    QString what;
    QStringList expectedLog;
};

void PrintTo(const DetachedCase& row, std::ostream* out)
{
    *out << row.name;
}

class FireAndForgetTest : public ::testing::TestWithParam<DetachedCase>
{
};

} // namespace

TEST_P(FireAndForgetTest, RunsToItsEndAndLogsWhatEscapes)
{
    const auto& row = GetParam();
    // Must exist before the task starts, as a failure may be logged during the call itself.
    test::LogCapture log;
    bool reachedEnd = false;

    fireAndForget(work(row.failure, &reachedEnd), row.what);
    // Even the succeeding task is still suspended at its pause here.
    EXPECT_FALSE(reachedEnd) << "the caller does not wait for the task";
    test::spinEventLoop();
    test::spinEventLoop();

    EXPECT_EQ(reachedEnd, row.failure == Failure::none);
    EXPECT_EQ(log.lines, row.expectedLog);
}

// The given text opens the log line, as in "Reload failed: ..."; an empty one is replaced by "A
// detached task". Success logs nothing.
INSTANTIATE_TEST_SUITE_P(Detached, FireAndForgetTest,
    ::testing::Values(DetachedCase { "succeeds", Failure::none, QStringLiteral("Reload"), {} },
        DetachedCase { "throwsBeforeFirstPause", Failure::beforeFirstPause, QStringLiteral("Reload"),
            { QStringLiteral("Reload failed: refused at once") } },
        DetachedCase { "throwsAfterPause", Failure::afterPause, {},
            { QStringLiteral("A detached task failed: refused later") } },
        DetachedCase { "throwsNonStdException", Failure::notStdException, QStringLiteral("Poll"),
            { QStringLiteral("Poll failed: unknown exception") } }),
    [](const auto& info) { return std::string(info.param.name); });

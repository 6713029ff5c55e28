/*
 * Tests the order in which a read-write lock and a plain mutex grant their holds. The script part
 * turns short texts into requests and releases, lets the event loop run after each step and
 * compares the grants so far with the expected list. The later tests cover when a place in line is
 * taken, running work under the lock, and destroying the mutex while holds and requests are open.
 * A hold lasts as long as its guard, so dropping the guard is what lets the next in line proceed.
 */
#include "foundation/async/async_mutex.h"
#include "foundation/async/async_read_write_mutex.h"
#include "foundation/async/zero_pause.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

using foundation::AsyncLockGuard;
using foundation::AsyncMutex;
using foundation::AsyncReadWriteMutex;

namespace {

// Plays a script of lock requests and releases against one lock and records the order of the grants.
struct LockScript
{
    // Owns the guards by name; erasing an entry destroys its guard and so gives the hold back.
    std::map<QString, AsyncLockGuard> held;
    QStringList granted;
};

// Takes its arguments by value, since they must live in the coroutine while it waits. The shared
// pointer keeps the script alive for late grants.
QCoro::Task<> holdWhenGranted(
    QCoro::Task<AsyncLockGuard> request, std::shared_ptr<LockScript> script, QString name)
{
    auto guard = co_await std::move(request);
    script->granted.append(name);
    // Moves the guard out of the coroutine, so the hold outlasts it until the script releases the
    // name. Names within one script must differ, or a second grant would replace the first guard.
    script->held[name] = std::move(guard);
}

// "r:a" asks for a read hold named a, "w:a" for a write hold, "-a" gives a's hold back; the operations of
// one step run in one synchronous step.
void play(AsyncReadWriteMutex& mutex, const std::shared_ptr<LockScript>& script,
    std::vector<QCoro::Task<>>& waiting, const QString& step)
{
    for (const auto& operation : step.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (operation.startsWith(QLatin1Char('-'))) {
            // Drops the leading "-" to get the name, so "-a" erases a.
            script->held.erase(operation.mid(1));
            continue;
        }
        // The request is made here, in script order, before anything awaits it.
        auto request = operation.startsWith(QLatin1Char('r')) ? mutex.lockRead() : mutex.lockWrite();
        // Skips the two characters "r:" or "w:". The task is stored because it may still be
        // waiting for its grant when this function returns.
        waiting.push_back(holdWhenGranted(std::move(request), script, operation.mid(2)));
    }
}

struct ScriptStep
{
    QString operations;
    // Lists the grants since the start of the script, not just those of this step.
    QStringList grantedAfterwards;
};

struct ScriptCase
{
    const char* name;
    std::vector<ScriptStep> steps;
};

void PrintTo(const ScriptCase& row, std::ostream* out)
{
    *out << row.name;
}

class LockOrderTest : public ::testing::TestWithParam<ScriptCase>
{
};

} // namespace

TEST_P(LockOrderTest, GrantsFollowTheLine)
{
    AsyncReadWriteMutex mutex;
    auto script = std::make_shared<LockScript>();
    std::vector<QCoro::Task<>> waiting;
    for (const auto& step : GetParam().steps) {
        play(mutex, script, waiting, step.operations);
        // Lets coroutines whose hold was granted run and record themselves before the comparison.
        test::spinEventLoop();
        EXPECT_EQ(script->granted, step.grantedAfterwards) << "after step: " << step.operations;
    }
    // Lets every waiter through so that no coroutine is left suspended.
    while (!script->held.empty()) {
        // Releasing the current holders may let others in, so this repeats. In the row where a
        // holder asks again, the first round frees h and the second frees the repeated request.
        script->held.clear();
        test::spinEventLoop();
    }
    for (const auto& task : waiting)
        EXPECT_TRUE(task.isReady());
}

// Requests stand in one line, and only neighbouring readers share. In the last row, releasing w
// admits a and b together; x waits until both are gone, and reader c stays behind x although it
// could have shared with a and b.
INSTANTIATE_TEST_SUITE_P(AsyncReadWriteMutex, LockOrderTest,
    ::testing::Values(ScriptCase { "writersQueuedInOneStepGoInCallOrder",
                          { { "w:h", { "h" } }, { "w:a w:b w:c", { "h" } }, { "-h", { "h", "a" } },
                              { "-a", { "h", "a", "b" } }, { "-b", { "h", "a", "b", "c" } } } },
        ScriptCase { "aReleasedHoldPassesToTheWaiterBeforeALaterRequest",
            { { "w:h", { "h" } }, { "w:a", { "h" } }, { "-h w:late", { "h", "a" } },
                { "-a", { "h", "a", "late" } } } },
        ScriptCase { "aHolderAskingAgainWaitsForItself", { { "w:h", { "h" } }, { "w:again", { "h" } } } },
        ScriptCase { "readersShare", { { "r:a r:b", { "a", "b" } } } },
        ScriptCase { "aWriterWaitsForAllReaders",
            { { "r:a r:b w:w", { "a", "b" } }, { "-a", { "a", "b" } }, { "-b", { "a", "b", "w" } } } },
        ScriptCase { "aWaitingWriterHoldsBackLaterReaders",
            { { "r:a w:w r:b", { "a" } }, { "-a", { "a", "w" } }, { "-w", { "a", "w", "b" } } } },
        ScriptCase { "readersBehindAWriterEnterTogetherUpToTheNextWriter",
            { { "w:w r:a r:b w:x r:c", { "w" } }, { "-w", { "w", "a", "b" } }, { "-a", { "w", "a", "b" } },
                { "-b", { "w", "a", "b", "x" } }, { "-x", { "w", "a", "b", "x", "c" } } } }),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Keeps the guard across one more pause and releases it when the coroutine ends, so the next
// waiter cannot get in before that.
QCoro::Task<> recordGrant(QCoro::Task<AsyncLockGuard> request, QStringList* granted, QString name)
{
    auto guard = co_await std::move(request);
    granted->append(name);
    co_await foundation::zeroPause();
}

QCoro::Task<int> failingWork()
{
    co_await foundation::zeroPause();
    throw std::runtime_error("work failed");
}

QCoro::Task<int> answer()
{
    co_return 42;
}

} // namespace

TEST(AsyncMutex, ThePlaceInLineIsTakenAtTheCallNotAtTheAwait)
{
    AsyncMutex mutex;
    QStringList granted;
    auto holder = test::runTask(mutex.lock());
    ASSERT_TRUE(holder.value);

    // Requested as first then second, but awaited the other way round below. A place taken at the
    // await would give "second", "first"; the expected list shows that the call decides.
    auto first = mutex.lock();
    auto second = mutex.lock();
    auto awaitSecond = recordGrant(std::move(second), &granted, QStringLiteral("second"));
    auto awaitFirst = recordGrant(std::move(first), &granted, QStringLiteral("first"));
    holder.value.reset();

    // Finishing the second task is enough, because it gets the lock only after the first has ended
    // and dropped its guard.
    test::runTask(std::move(awaitSecond));
    EXPECT_EQ(granted, QStringList({ "first", "second" }));
    EXPECT_FALSE(mutex.isLocked());
}

TEST(AsyncMutex, ProtectPassesResultsAndExceptionsOnAndAlwaysReleases)
{
    AsyncMutex mutex;
    const auto fails = [] { return failingWork(); };
    const auto succeeds = [] { return answer(); };

    // The work fails after a pause, so the lock must be released when the exception leaves the
    // coroutine, not just on a normal return.
    auto failed = test::runTask(mutex.protect(fails));
    EXPECT_THROW(failed.rethrow(), std::runtime_error);
    EXPECT_FALSE(mutex.isLocked());

    auto succeeded = test::runTask(mutex.protect(succeeds));
    EXPECT_EQ(succeeded.value, 42);
    EXPECT_FALSE(mutex.isLocked());
}

TEST(AsyncMutex, ProtectQueuesBehindEarlierHolders)
{
    AsyncMutex mutex;
    QStringList order;
    auto holder = test::runTask(mutex.lock());
    const auto work = [&order] {
        order.append(QStringLiteral("protected work"));
        return answer();
    };
    // The lock is still held, so the work must not even be called yet; the empty list below shows
    // this.
    auto protectedRun = mutex.protect(work);
    test::spinEventLoop();
    EXPECT_TRUE(order.isEmpty());

    // Dropping the holder's guard lets the queued work run, and its result 42 comes back through
    // the same task.
    holder.value.reset();
    EXPECT_EQ(test::runTask(std::move(protectedRun)).value, 42);
    EXPECT_EQ(order, QStringList({ "protected work" }));
}

TEST(AsyncMutex, GuardsAndWaitersOutliveTheMutexSafely)
{
    auto mutex = std::make_unique<AsyncMutex>();
    QStringList granted;
    auto holder = test::runTask(mutex->lock());
    auto waiter = recordGrant(mutex->lock(), &granted, QStringLiteral("waiter"));
    // Destroys the mutex with one hold granted and one request queued. Releasing the old guard
    // afterwards must still pass the hold on, so neither may depend on the mutex object itself.
    mutex.reset();

    holder.value.reset();
    test::runTask(std::move(waiter));
    EXPECT_EQ(granted, QStringList({ "waiter" }));
}

/*
 * Checks how a cancelable wrapper around a coroutine reports the result, a cancellation or an
 * exception to those who wait for it. The tasks sleep 5 ms, so a test can cancel before the end or
 * let the event loop run past it. Results are compared as nested optionals that tell a value from
 * a cancellation.
 */
#include "foundation/containers/cancelable_operation.h"

#include "support/run_task.h"

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using foundation::CancelableOperation;
using namespace std::chrono_literals;

namespace {

QCoro::Task<int> answerLater(int value)
{
    co_await QCoro::sleepFor(5ms);
    co_return value;
}

QCoro::Task<int> failLater()
{
    co_await QCoro::sleepFor(5ms);
    throw std::runtime_error("read failed");
}

// What test::runTask records for an operation that finished with a value, or with nothing.
std::optional<std::optional<int>> delivered(int value)
{
    return std::optional<int>(value);
}

std::optional<std::optional<int>> nothing()
{
    // The outer optional is engaged around an empty inner one, so this does not equal a wholly
    // empty result.
    return std::optional<int>();
}

} // namespace

TEST(CancelableOperationTest, DeliversTheValueToEveryWaiter)
{
    auto operation = CancelableOperation<int>::fromTask(answerLater(7));
    // This waiter is taken before the value exists and read after the second one has finished, so
    // one delivery must not use the value up.
    auto first = operation.valueOrCancellation();
    const auto outcome = test::runTask(operation.valueOrCancellation());
    EXPECT_EQ(outcome.value, delivered(7));
    EXPECT_EQ(test::runTask(std::move(first)).value, delivered(7));
    EXPECT_TRUE(operation.isCompleted());
}

TEST(CancelableOperationTest, CancelBeforeTheEndGivesNothingAndRunsOnCancelOnce)
{
    int cancellations = 0;
    auto operation
        = CancelableOperation<int>::fromTask(answerLater(7), [&cancellations] { ++cancellations; });
    auto waiting = operation.valueOrCancellation();
    operation.cancel();
    // The repeated call must not run the callback again; the counter stays at 1.
    operation.cancel();

    EXPECT_EQ(test::runTask(std::move(waiting)).value, nothing());
    // The task's late result is ignored too.
    test::spinEventLoop(20ms);
    EXPECT_EQ(test::runTask(operation.valueOrCancellation()).value, nothing());
    EXPECT_EQ(cancellations, 1);
    EXPECT_TRUE(operation.isCanceled());
    EXPECT_FALSE(operation.isCompleted());
}

TEST(CancelableOperationTest, CancelAfterTheEndChangesNothing)
{
    int cancellations = 0;
    auto operation
        = CancelableOperation<int>::fromTask(answerLater(7), [&cancellations] { ++cancellations; });
    // Waiting here makes the operation end first, so the cancel below comes too late to take the
    // value back.
    ASSERT_EQ(test::runTask(operation.valueOrCancellation()).value, delivered(7));
    operation.cancel();
    EXPECT_EQ(cancellations, 0);
    EXPECT_FALSE(operation.isCanceled());
    EXPECT_EQ(test::runTask(operation.valueOrCancellation()).value, delivered(7));
}

TEST(CancelableOperationTest, FailureOfTheTaskReachesTheWaiterUnlessCanceled)
{
    auto failing = CancelableOperation<int>::fromTask(failLater());
    const auto outcome = test::runTask(failing.valueOrCancellation());
    ASSERT_TRUE(outcome.threw());
    EXPECT_THROW(outcome.rethrow(), std::runtime_error);

    auto canceled = CancelableOperation<int>::fromTask(failLater());
    canceled.cancel();
    // The task throws after 5 ms, within this wait, and its exception must not replace the
    // cancellation.
    test::spinEventLoop(20ms);
    EXPECT_EQ(test::runTask(canceled.valueOrCancellation()).value, nothing());
}

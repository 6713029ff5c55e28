#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace test {

// What a coroutine run to its end in a test did: its value, or what it threw, or that it never finished.
template <typename T> struct TaskOutcome
{
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    bool finished = false;
    std::optional<Value> value;
    std::exception_ptr error;

    bool threw() const { return error != nullptr; }

    // Rethrows the coroutine's exception inside a test so EXPECT_THROW can look at it.
    void rethrow() const
    {
        if (error)
            std::rethrow_exception(error);
    }
};

namespace detail {

template <typename T> struct RunState
{
    TaskOutcome<T> outcome;
    QEventLoop* loop = nullptr;
};

// Awaits the task and catches what it throws inside the coroutine: QCoro's waitFor hangs on a throwing task.
template <typename T> QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<RunState<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            state->outcome.value = std::monostate {};
        } else {
            state->outcome.value = co_await std::move(task);
        }
    } catch (...) {
        state->outcome.error = std::current_exception();
    }
    state->outcome.finished = true;
    if (state->loop)
        state->loop->quit();
}

} // namespace detail

// Runs the event loop until the task has finished; fails the test when the watchdog fires first.
template <typename T>
TaskOutcome<T> runTask(QCoro::Task<T> task, std::chrono::milliseconds watchdog = std::chrono::seconds(10))
{
    auto state = std::make_shared<detail::RunState<T>>();
    auto driver = detail::drive<T>(std::move(task), state);
    if (!state->outcome.finished) {
        QEventLoop loop;
        state->loop = &loop;
        QTimer::singleShot(watchdog, &loop, [&loop] { loop.exit(1); });
        loop.exec();
        state->loop = nullptr;
        if (!state->outcome.finished)
            ADD_FAILURE() << "coroutine did not finish within " << watchdog.count() << " ms";
    }
    return std::move(state->outcome);
}

// The value of a task run to its end; what it threw is thrown again, and a task that never finished fails.
template <typename T> T valueOf(QCoro::Task<T> task)
{
    auto outcome = runTask(std::move(task));
    outcome.rethrow();
    if (!outcome.value)
        throw std::runtime_error("the coroutine did not finish");
    return std::move(*outcome.value);
}

// Runs the event loop for a while, so posted calls and timers get their turn.
inline void spinEventLoop(std::chrono::milliseconds duration = std::chrono::milliseconds(0))
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace test

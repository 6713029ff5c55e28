#pragma once

#include "foundation/async/attempt.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/waiters.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace foundation {

// A running task whose result can be given up: after cancel() the result is ignored, onCancel runs once,
// and those waiting for the value get "nothing" instead. Copies share one operation.
template <typename T> class CancelableOperation
{
    static_assert(!std::is_void_v<T>, "an operation delivers a value");

public:
    // `task` is already running (QCoro tasks start eagerly); this watches it to its end.
    static CancelableOperation fromTask(QCoro::Task<T> task, std::function<void()> onCancel = {})
    {
        CancelableOperation operation;
        operation.m_state->onCancel = std::move(onCancel);
        fireAndForget(watch(operation.m_state, std::move(task)));
        return operation;
    }

    // The task's value, or nothing once the operation is canceled; an exception of the task is rethrown.
    // Waiters resume after the current synchronous step.
    QCoro::Task<std::optional<T>> valueOrCancellation() const { return awaitOutcome(m_state); }

    // Nothing happens once the task has completed or the operation is already canceled.
    void cancel()
    {
        if (m_state->completed || m_state->canceled)
            return;
        m_state->canceled = true;
        if (auto onCancel = std::exchange(m_state->onCancel, {}))
            onCancel();
        m_state->waiters.resumeAll();
    }

    bool isCanceled() const { return m_state->canceled; }
    bool isCompleted() const { return m_state->completed; }

private:
    struct State
    {
        bool completed = false;
        bool canceled = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::function<void()> onCancel;
        Waiters waiters;

        bool settled() const { return completed || canceled; }
    };

    CancelableOperation()
        : m_state(std::make_shared<State>())
    {
    }

    static QCoro::Task<> watch(std::shared_ptr<State> state, QCoro::Task<T> task)
    {
        auto attempting = attempt(std::move(task));
        Attempt<T> outcome = co_await std::move(attempting);
        if (state->canceled)
            co_return;
        state->value = std::move(outcome.value);
        state->error = outcome.error;
        state->completed = true;
        state->waiters.resumeAll();
    }

    static QCoro::Task<std::optional<T>> awaitOutcome(std::shared_ptr<State> state)
    {
        // A named awaiter: g++ 12 destroys temporaries of a co_await operand twice.
        Waiters::Until<State> settled { state };
        co_await settled;
        if (state->canceled)
            co_return std::nullopt;
        if (state->error)
            std::rethrow_exception(state->error);
        co_return state->value;
    }

    std::shared_ptr<State> m_state;
};

} // namespace foundation

#pragma once

#include "foundation/async/attempt.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/post_call.h"
#include "foundation/async/waiters.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace foundation {

// The outcome of one asynchronous operation that any number of readers wait for: pending, then finished
// once with a value or a failure. Every reader receives the same outcome; copies share one result, and
// sameAs() tells whether two copies are the same operation.
template <typename T> class SharedResult
{
    static_assert(!std::is_void_v<T>, "a shared result carries a value");

public:
    // Watches `task` (already running: QCoro tasks start eagerly) to its end.
    static SharedResult of(QCoro::Task<T> task)
    {
        SharedResult result;
        fireAndForget(watch(result.m_state, std::move(task)));
        return result;
    }

    static SharedResult finished(T value)
    {
        SharedResult result;
        result.m_state->value = std::move(value);
        result.m_state->done = true;
        return result;
    }

    // The value, or the failure rethrown. Waiters resume after the current synchronous step.
    QCoro::Task<T> value() const { return awaitValue(m_state); }

    // `continuation` gets the value, or nothing for a failure; it always runs after the current synchronous
    // step, also when the result has already finished.
    void onFinished(std::function<void(const T* value)> continuation) const
    {
        m_state->continuations.push_back(std::move(continuation));
        if (m_state->done)
            finish(m_state);
    }

    bool isFinished() const { return m_state->done; }
    bool sameAs(const SharedResult& other) const { return m_state == other.m_state; }
    // Tells this operation apart from others while it is alive.
    const void* identity() const { return m_state.get(); }

private:
    struct State
    {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        Waiters waiters;
        std::vector<std::function<void(const T*)>> continuations;

        bool settled() const { return done; }
    };

    SharedResult()
        : m_state(std::make_shared<State>())
    {
    }

    static QCoro::Task<> watch(std::shared_ptr<State> state, QCoro::Task<T> task)
    {
        auto attempting = attempt(std::move(task));
        Attempt<T> outcome = co_await std::move(attempting);
        state->value = std::move(outcome.value);
        state->error = outcome.error;
        state->done = true;
        finish(state);
    }

    static void finish(const std::shared_ptr<State>& state)
    {
        state->waiters.resumeAll();
        for (auto& continuation : std::exchange(state->continuations, {})) {
            postCall([continuation = std::move(continuation), state] {
                continuation(state->value ? &*state->value : nullptr);
            });
        }
    }

    static QCoro::Task<T> awaitValue(std::shared_ptr<State> state)
    {
        // A named awaiter: g++ 12 destroys temporaries of a co_await operand twice.
        Waiters::Until<State> finished { state };
        co_await finished;
        if (state->error)
            std::rethrow_exception(state->error);
        T value = *state->value;
        co_return value;
    }

    std::shared_ptr<State> m_state;
};

} // namespace foundation

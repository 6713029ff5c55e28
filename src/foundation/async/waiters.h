#pragma once

#include "foundation/async/post_call.h"

#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

namespace foundation {

// Coroutines suspended until some shared state settles. They resume after the current synchronous step, so
// whoever settles the state finishes its own work first.
class Waiters
{
public:
    // Ready once `state->settled()` holds; else the awaiting coroutine joins `state->waiters`.
    template <typename State> struct Until
    {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->settled(); }
        void await_suspend(std::coroutine_handle<> waiter) const { state->waiters.add(waiter); }
        void await_resume() const noexcept { }
    };

    void add(std::coroutine_handle<> waiter) { m_waiters.push_back(waiter); }

    void resumeAll()
    {
        for (auto waiter : std::exchange(m_waiters, {}))
            postCall([waiter] { waiter.resume(); });
    }

private:
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace foundation

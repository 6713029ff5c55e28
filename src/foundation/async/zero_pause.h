#pragma once

#include "foundation/async/post_call.h"

#include <coroutine>

namespace foundation {

// Awaitable of zeroPause(): suspends and resumes through the posted-call queue.
class ZeroPause
{
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        postCall([waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept { }
};

// `co_await zeroPause();` lets everything posted before it run first, then continues: the zero-length pause
// that gives other work queued in the current step its turn.
inline ZeroPause zeroPause()
{
    return {};
}

} // namespace foundation

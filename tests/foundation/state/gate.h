#pragma once

#include <coroutine>
#include <utility>
#include <vector>

namespace test {

// An awaitable that holds coroutines until the test opens it; lets a test decide when a handler finishes.
class Gate
{
public:
    auto wait()
    {
        struct Awaiter
        {
            Gate& gate;
            bool await_ready() const noexcept { return gate.m_open; }
            void await_suspend(std::coroutine_handle<> waiting) { gate.m_waiting.push_back(waiting); }
            void await_resume() const noexcept { }
        };
        return Awaiter { *this };
    }

    void open()
    {
        m_open = true;
        for (auto waiting : std::exchange(m_waiting, {}))
            waiting.resume();
    }

private:
    bool m_open = false;
    std::vector<std::coroutine_handle<>> m_waiting;
};

} // namespace test

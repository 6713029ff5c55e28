#pragma once

#include "foundation/async/post_call.h"
#include "foundation/async/zero_pause.h"

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>

namespace foundation {

// Lets a long loop on the UI thread give the event loop its turn every few milliseconds:
// `co_await slice.pause();` after each item suspends through a zero pause once the slice is used up, and
// goes on at once otherwise.
class TimeSlice
{
public:
    static constexpr std::chrono::milliseconds defaultLength { 4 };

    explicit TimeSlice(std::chrono::milliseconds length = defaultLength)
        : m_length(length)
    {
        m_started.start();
    }

    class Pause
    {
    public:
        explicit Pause(TimeSlice& slice)
            : m_slice(slice)
        {
        }
        bool await_ready() const { return !m_slice.usedUp(); }
        void await_suspend(std::coroutine_handle<> waiting)
        {
            m_paused = true;
            ZeroPause().await_suspend(waiting);
        }
        void await_resume() const
        {
            if (m_paused)
                m_slice.m_started.start();
        }

    private:
        TimeSlice& m_slice;
        bool m_paused = false;
    };

    Pause pause() { return Pause(*this); }

private:
    // Counted from the slice's start or, when longer, from the start of the turn of posted calls that runs
    // now: a loop that a long turn resumes late, or starts after other work, pauses at its first item.
    bool usedUp() const
    {
        const std::chrono::nanoseconds own(m_started.nsecsElapsed());
        return std::max(own, postedTurnElapsed().value_or(own)) >= m_length;
    }

    std::chrono::milliseconds m_length;
    QElapsedTimer m_started;
};

} // namespace foundation

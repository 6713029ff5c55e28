#pragma once

#include "foundation/async/zero_pause.h"

#include <QElapsedTimer>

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
        void await_suspend(std::coroutine_handle<> waiting) const { ZeroPause().await_suspend(waiting); }
        void await_resume() const
        {
            if (m_slice.usedUp())
                m_slice.m_started.start();
        }

    private:
        TimeSlice& m_slice;
    };

    Pause pause() { return Pause(*this); }

private:
    bool usedUp() const { return std::chrono::nanoseconds(m_started.nsecsElapsed()) >= m_length; }

    std::chrono::milliseconds m_length;
    QElapsedTimer m_started;
};

} // namespace foundation

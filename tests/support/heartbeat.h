#pragma once

#include "support/own_time_clock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace test {

// The longest pause between two ticks of a timer on this (the UI) thread since the last reset: once in
// wall time and once in the thread's own time (without waits for a processor that other programs held).
class Heartbeat
{
public:
    Heartbeat()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        reset();
        m_timer.start();
    }
    void reset()
    {
        m_longestWallMs = 0;
        m_longestOwnMs = 0;
        m_sinceWall.start();
        m_sinceOwn.start();
    }
    void stop()
    {
        tick();
        m_timer.stop();
    }
    double longestWallMs() const { return m_longestWallMs; }
    double longestOwnMs() const { return m_longestOwnMs; }

private:
    void tick()
    {
        m_longestWallMs = std::max(m_longestWallMs, static_cast<double>(m_sinceWall.nsecsElapsed()) / 1e6);
        m_longestOwnMs = std::max(m_longestOwnMs, m_sinceOwn.restartMs());
        m_sinceWall.start();
    }

    QTimer m_timer;
    QElapsedTimer m_sinceWall;
    OwnTimeClock m_sinceOwn;
    double m_longestWallMs = 0;
    double m_longestOwnMs = 0;
};

} // namespace test

#pragma once

#include "support/own_time_clock.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

namespace test {

// The longest pause between two ticks of a timer on this (the UI) thread since the last reset: once in
// wall time and once in the thread's own time (without waits for a processor that other programs held).
// Work the measuring test does itself on this thread (looking for a page's content) can be left out.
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
        m_runLongestWallMs = 0;
        m_runLongestOwnMs = 0;
        reset();
        m_timer.start();
    }
    void reset()
    {
        m_runLongestWallMs = std::max(m_runLongestWallMs, m_longestWallMs);
        m_runLongestOwnMs = std::max(m_runLongestOwnMs, m_longestOwnMs);
        m_longestWallMs = 0;
        m_longestOwnMs = 0;
        m_excludedWallMs = 0;
        m_excludedOwnMs = 0;
        m_sinceWall.start();
        m_sinceOwn.start();
    }
    void stop()
    {
        tick();
        m_timer.stop();
    }
    // Runs `look` and leaves its time out of the pause it falls in: a benchmark's own searches through a
    // window of thousands of widgets are not the application's pauses.
    template <typename Look> auto excluding(Look look)
    {
        // A search inside another is left out once, with the outer one.
        if (m_excluding > 0)
            return look();
        ++m_excluding;
        QElapsedTimer wall;
        wall.start();
        OwnTimeClock own;
        own.start();
        const auto restore = qScopeGuard([&] {
            --m_excluding;
            m_excludedWallMs += static_cast<double>(wall.nsecsElapsed()) / 1e6;
            m_excludedOwnMs += own.elapsedMs();
        });
        return look();
    }
    double longestWallMs() const { return m_longestWallMs; }
    double longestOwnMs() const { return m_longestOwnMs; }
    // The same since start(), over every reset: what happened between two measured actions counts too.
    double longestInRunWallMs() const { return std::max(m_runLongestWallMs, m_longestWallMs); }
    double longestInRunOwnMs() const { return std::max(m_runLongestOwnMs, m_longestOwnMs); }

private:
    void tick()
    {
        const double wallMs = static_cast<double>(m_sinceWall.nsecsElapsed()) / 1e6 - m_excludedWallMs;
        m_longestWallMs = std::max(m_longestWallMs, wallMs);
        m_longestOwnMs = std::max(m_longestOwnMs, m_sinceOwn.restartMs() - m_excludedOwnMs);
        m_sinceWall.start();
        m_excludedWallMs = 0;
        m_excludedOwnMs = 0;
    }

    QTimer m_timer;
    QElapsedTimer m_sinceWall;
    OwnTimeClock m_sinceOwn;
    double m_longestWallMs = 0;
    double m_longestOwnMs = 0;
    double m_runLongestWallMs = 0;
    double m_runLongestOwnMs = 0;
    double m_excludedWallMs = 0;
    double m_excludedOwnMs = 0;
    int m_excluding = 0;
};

} // namespace test

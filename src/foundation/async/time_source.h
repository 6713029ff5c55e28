#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

class QObject;
class QTimer;

namespace foundation {

// The one source of delays and timer intervals. Every duration the program waits for passes through
// scaled(), so a test can run the whole program's timing (settle delays, polls, debounces) faster by
// setting a scale below 1. Tests of the timing rules themselves keep the scale at 1.
class TimeSource
{
public:
    static double scale();
    // factor >= 0; 1 is real time, 0.01 makes a 400 ms debounce take 4 ms.
    static void setScale(double factor);

    static std::chrono::milliseconds scaled(std::chrono::milliseconds duration);

    // Sets `timer`'s interval to the scaled `interval` (single-shot or periodic as the timer is set).
    static void setInterval(QTimer& timer, std::chrono::milliseconds interval);

    // Calls `callback` once after the scaled `delay`, unless `context` is destroyed first.
    static void singleShot(
        std::chrono::milliseconds delay, const QObject* context, std::function<void()> callback);

    // Sets the scale for the lifetime of the object and restores the previous one (for tests).
    class ScopedScale
    {
    public:
        explicit ScopedScale(double factor);
        ~ScopedScale();
        ScopedScale(const ScopedScale&) = delete;
        ScopedScale& operator=(const ScopedScale&) = delete;

    private:
        double m_previous;
    };
};

// Waits for the scaled `duration` on the event loop.
QCoro::Task<> delay(std::chrono::milliseconds duration);

} // namespace foundation

#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace infra {

// A periodic timer, its period through the time source, whose ticks start one poll at a time: a tick
// while the previous poll of this timer is still under way starts nothing, so polls never queue up
// behind a slow controller. A poll that throws is logged.
class PollTimer
{
public:
    using Poll = std::function<QCoro::Task<>()>;

    PollTimer();
    ~PollTimer();
    PollTimer(const PollTimer&) = delete;
    PollTimer& operator=(const PollTimer&) = delete;

    // Replaces a running timer; the first poll starts one period later.
    void start(std::chrono::milliseconds period, Poll poll);
    // May be called from inside a poll or a tick.
    void stop();
    bool isRunning() const { return m_timer != nullptr; }

    // What the ticks share with the timer.
    struct Ticks;

private:
    std::shared_ptr<Ticks> m_ticks;
    QTimer* m_timer = nullptr;
};

} // namespace infra

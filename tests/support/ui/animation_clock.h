#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>

#include <chrono>

namespace test {

// While it lives, the program's animations run on this clock instead of the wall clock: they move only when
// the test moves the clock on, by exactly that much, so a busy machine neither hurries nor holds them back.
class AnimationClock : public QAnimationDriver
{
public:
    AnimationClock() { install(); }
    ~AnimationClock() override { uninstall(); }
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;

    // Animations started since the last move join first (Qt takes them in over two posted events), then
    // every running animation moves on by `span`.
    void moveOn(std::chrono::milliseconds span)
    {
        for (int hop = 0; hop < 3; ++hop)
            QCoreApplication::sendPostedEvents();
        m_elapsed += span.count();
        advanceAnimation();
    }

    qint64 elapsed() const override { return m_elapsed; }

protected:
    // Qt counts the time of a run from its start.
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }

private:
    qint64 m_elapsed = 0;
};

} // namespace test

#pragma once

#include <QElapsedTimer>

#include <fstream>

namespace test {

// Elapsed time of the calling thread without the time it was ready to run but waited for a processor, so
// that other programs on a busy (or two-core) machine do not count. Time the thread ran or slept counts:
// work on it and waits that block it show in full. Read on the thread that started it. Where the kernel
// keeps no scheduler statistics, it is the plain elapsed time.
class OwnTimeClock
{
public:
    void start()
    {
        m_elapsed.start();
        m_waitedNs = waitedNs();
    }

    double elapsedMs() const
    {
        return static_cast<double>(m_elapsed.nsecsElapsed() - (waitedNs() - m_waitedNs)) / 1e6;
    }

    // The time since start() and a new start from now.
    double restartMs()
    {
        const double ms = elapsedMs();
        start();
        return ms;
    }

private:
    // The thread's total time spent runnable on a run queue, in ns: the second field of its schedstat.
    static qint64 waitedNs()
    {
        std::ifstream stats("/proc/thread-self/schedstat");
        qint64 ranNs = 0;
        qint64 waitedNs = 0;
        stats >> ranNs >> waitedNs;
        return stats ? waitedNs : 0;
    }

    QElapsedTimer m_elapsed;
    qint64 m_waitedNs = 0;
};

} // namespace test

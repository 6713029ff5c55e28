#pragma once

#include "support/controller/simulated_controller.h"

#include <QObject>
#include <QThread>

#include <memory>

namespace test {

// The simulated controller in a thread of its own: serving the large answers must not count against the
// UI thread whose gaps are measured, nor hold it up.
class ControllerThread
{
public:
    ControllerThread()
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }
    ~ControllerThread()
    {
        run([this] { controller.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    ControllerThread(const ControllerThread&) = delete;
    ControllerThread& operator=(const ControllerThread&) = delete;

    // Runs `work` in the controller's thread and waits for it.
    template <typename F> void run(F work)
    {
        QMetaObject::invokeMethod(&m_context, std::move(work), Qt::BlockingQueuedConnection);
    }

    std::unique_ptr<SimulatedController> controller;

private:
    QThread m_thread;
    QObject m_context;
};

} // namespace test

#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace test {

// Runs what the last test left posted (the end of a dropped holder's stream, deleteLater), as the
// application's event loop would have; otherwise those objects outlive the run and read as leaks.
inline void finishPostedWork()
{
    QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher();
    constexpr int maxTurns = 1000; // a repeating zero timer would never let the queue run dry
    for (int turn = 0; dispatcher && turn < maxTurns; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!dispatcher->processEvents(QEventLoop::AllEvents))
            break;
    }
}

} // namespace test

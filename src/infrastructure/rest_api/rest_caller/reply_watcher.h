#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QTimer>

#ifndef Q_MOC_RUN
#include <QCoro/QCoroTask>
#endif

#include <chrono>
#include <coroutine>

namespace infra {

// Follows one reply through its phases (opened: TLS session up or request sent; answer headers; finished) and
// lets one coroutine at a time wait, with a bound, until a phase is reached. The waiter is resumed by a
// posted call that belongs to no object (the resumed coroutine may well destroy the reply and this watcher),
// never inside a signal of the reply, and at most once per wait however many signals arrive together.
class ReplyWatcher : public QObject
{
    Q_OBJECT

public:
    enum class Phase { sent, headers, finished };

    explicit ReplyWatcher(QNetworkReply* reply);

    // Failures of the transport itself; statuses that Qt maps to errors are answers, not failures (Qt
    // reports a 400 answer as ProtocolInvalidOperationError).
    static bool isTransportFailure(QNetworkReply::NetworkError error);

    bool reached(Phase phase) const;
    // Whether the request may have reached the peer: only a reply that opened a connection of its own and
    // never got through the TLS handshake surely did not.
    bool requestWentOut() const { return m_sent || m_headers || m_encrypted || !m_connecting; }
    // True when the phase was reached, false when the bound ran out first.
    QCoro::Task<bool> waitFor(Phase phase, std::chrono::milliseconds bound);

private:
    struct PhaseAwaiter
    {
        ReplyWatcher* watcher;
        Phase phase;
        std::chrono::milliseconds bound;

        bool await_ready() const { return watcher->reached(phase); }
        void await_suspend(std::coroutine_handle<> waiter);
        bool await_resume() const { return watcher->reached(phase); }
    };

    void progress();
    void resumeWaiter();

    bool m_connecting = false;
    bool m_encrypted = false;
    bool m_sent = false;
    bool m_headers = false;
    bool m_finished = false;
    std::coroutine_handle<> m_waiter;
    Phase m_waitedPhase = Phase::finished;
    QTimer m_bound;
};

} // namespace infra

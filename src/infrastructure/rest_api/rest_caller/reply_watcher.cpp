#include "infrastructure/rest_api/rest_caller/reply_watcher.h"

#include "foundation/async/post_call.h"

#include <QNetworkReply>

namespace infra {

ReplyWatcher::ReplyWatcher(QNetworkReply* reply)
{
    m_bound.setSingleShot(true);
    // A bound must never run out early (coarse timers may fire 5 % before their time).
    m_bound.setTimerType(Qt::PreciseTimer);
    connect(&m_bound, &QTimer::timeout, this, &ReplyWatcher::resumeWaiter);
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { m_connecting = true; });
    connect(reply, &QNetworkReply::encrypted, this, [this] {
        m_encrypted = true;
        progress();
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        m_sent = true;
        progress();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        m_headers = true;
        progress();
    });
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_finished = true;
        progress();
    });
}

bool ReplyWatcher::isTransportFailure(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error != QNetworkReply::ProtocolInvalidOperationError
        && (error < QNetworkReply::ContentAccessDenied
            || (error >= QNetworkReply::ProtocolUnknownError && error < QNetworkReply::InternalServerError));
}

bool ReplyWatcher::reached(Phase phase) const
{
    switch (phase) {
    case Phase::sent:
        return m_encrypted || m_sent || m_headers || m_finished;
    case Phase::headers:
        return m_headers || m_finished;
    case Phase::finished:
        break;
    }
    return m_finished;
}

QCoro::Task<bool> ReplyWatcher::waitFor(Phase phase, std::chrono::milliseconds bound)
{
    PhaseAwaiter awaiter { this, phase, bound };
    const bool done = co_await awaiter;
    co_return done;
}

void ReplyWatcher::PhaseAwaiter::await_suspend(std::coroutine_handle<> waiter)
{
    watcher->m_waiter = waiter;
    watcher->m_waitedPhase = phase;
    watcher->m_bound.start(bound);
}

void ReplyWatcher::progress()
{
    if (m_waiter && reached(m_waitedPhase))
        resumeWaiter();
}

void ReplyWatcher::resumeWaiter()
{
    m_bound.stop();
    const std::coroutine_handle<> waiter = std::exchange(m_waiter, {});
    if (waiter)
        foundation::postCall([waiter] { waiter.resume(); });
}

} // namespace infra

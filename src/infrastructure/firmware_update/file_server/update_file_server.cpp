#include "infrastructure/firmware_update/file_server/update_file_server.h"

#include "infrastructure/firmware_update/file_server/file_server_worker.h"

#include <QDeadlineTimer>
#include <QThread>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <stdexcept>

namespace infra {
namespace {

using namespace std::chrono_literals;

// Starting and stopping a server on the computer's own address takes far less. A bound on this computer's
// own thread, not a pace of the update, so it is not scaled: cut to a tenth of a second, a busy machine's
// scheduling looked like a failure, and a stop returned while the worker still ran.
constexpr auto workerBound = 10s;
constexpr auto endPollInterval = 5ms;

} // namespace

UpdateFileServer::UpdateFileServer(std::shared_ptr<DocumentsFirmwareFilesHelper> files)
    : m_files(std::move(files))
{
}

UpdateFileServer::~UpdateFileServer()
{
    sendStop();
    releaseThread();
}

QCoro::Task<> UpdateFileServer::startServerInIsolate(
    FileServerSettings settings, std::function<void()> onError)
{
    if (m_thread)
        throw std::logic_error("the firmware file server was started already");
    m_onError = std::move(onError);
    m_thread = new QThread;
    auto* worker = new FileServerWorker(*m_files, std::move(settings));
    m_worker = worker;
    worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &FileServerWorker::startDecided, this, &UpdateFileServer::decide);
    connect(worker, &FileServerWorker::served, this, &UpdateFileServer::countServed);
    connect(worker, &FileServerWorker::requestFailed, this, &UpdateFileServer::reportFailure);
    m_thread->start();
    QMetaObject::invokeMethod(worker, &FileServerWorker::start, Qt::QueuedConnection);
    return awaitStart(QPointer<UpdateFileServer>(this));
}

QCoro::Task<> UpdateFileServer::awaitStart(QPointer<UpdateFileServer> self)
{
    if (!self->m_listening)
        co_await qCoro(self.data(), &UpdateFileServer::startDecided, workerBound);
    if (!self)
        throw std::runtime_error("the firmware file server is gone");
    if (!self->m_listening.value_or(false))
        throw std::runtime_error("the firmware file server cannot listen");
}

QCoro::Task<> UpdateFileServer::stopServerInIsolate()
{
    if (!m_thread)
        co_return;
    const QPointer<QThread> thread(m_thread);
    sendStop();
    QPointer<UpdateFileServer> self(this);
    // The thread is looked at, not waited on through its finished() signal: the worker's thread may emit it
    // between a look at isFinished() and the connection a signal wait makes, and that end would be missed.
    const QDeadlineTimer bound(workerBound);
    while (thread && !thread->isFinished() && !bound.hasExpired())
        co_await QCoro::sleepFor(endPollInterval);
    if (self)
        self->releaseThread();
}

void UpdateFileServer::decide(bool listening)
{
    m_listening = listening;
    Q_EMIT startDecided();
}

void UpdateFileServer::countServed(qint64 kilobytes)
{
    m_servedKilobytes += kilobytes;
}

void UpdateFileServer::reportFailure()
{
    if (m_onError)
        m_onError();
}

void UpdateFileServer::sendStop()
{
    if (FileServerWorker* worker = std::exchange(m_worker, nullptr))
        QMetaObject::invokeMethod(worker, &FileServerWorker::stop, Qt::QueuedConnection);
}

void UpdateFileServer::releaseThread()
{
    if (!m_thread)
        return;
    QThread* thread = std::exchange(m_thread, nullptr);
    // Later, never at once: another stop may still wait for the end that the thread has queued for it.
    if (thread->isFinished()) {
        thread->deleteLater();
        return;
    }
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
}

} // namespace infra

#pragma once

#include "infrastructure/firmware_update/documents_firmware_files_helper.h"
#include "infrastructure/firmware_update/file_server/file_server_settings.h"

#include <QObject>
#include <QPointer>

#ifndef Q_MOC_RUN
#include <QCoro/QCoroTask>
#endif

#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace infra {

class FileServerWorker;

// The local HTTP server from which the controller fetches a firmware package during an update. It runs in
// a worker thread of its own, so serving large files never holds up the UI thread; this side counts the
// kilobytes handed out and hears of requests that failed. It can be stopped in every state.
class UpdateFileServer : public QObject
{
    Q_OBJECT

public:
    explicit UpdateFileServer(std::shared_ptr<DocumentsFirmwareFilesHelper> files);
    ~UpdateFileServer() override;

    // Starts the worker and returns once its server listens; throws when it cannot listen (the port is
    // taken, the address is not the computer's) or the worker does not answer in time. `onError` runs for
    // every request of the controller that could not be answered.
    QCoro::Task<> startServerInIsolate(FileServerSettings settings, std::function<void()> onError);
    // Closes the server and its connections and ends the worker; nothing listens once it returns.
    QCoro::Task<> stopServerInIsolate();
    qint64 servedKilobytes() const { return m_servedKilobytes; }

private:
    void decide(bool listening);
    void countServed(qint64 kilobytes);
    void reportFailure();
    // The stop goes to the worker once: its thread deletes it when it ends, which only the stop makes it do,
    // so it is alive when the stop is sent and never touched afterwards.
    void sendStop();
    // Lets the thread end on its own and delete itself; never waits for it.
    void releaseThread();

    static QCoro::Task<> awaitStart(QPointer<UpdateFileServer> self);

    std::shared_ptr<DocumentsFirmwareFilesHelper> m_files;
    QThread* m_thread = nullptr;
    FileServerWorker* m_worker = nullptr;
    std::optional<bool> m_listening;
    std::function<void()> m_onError;
    qint64 m_servedKilobytes = 0;

Q_SIGNALS:
    void startDecided();
};

} // namespace infra

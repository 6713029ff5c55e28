#pragma once

#include "infrastructure/firmware_update/documents_firmware_files_helper.h"
#include "infrastructure/firmware_update/file_server/file_server_settings.h"

#include <QObject>

#include <memory>

namespace infra {

class FirmwareHttpServer;

// The firmware file server's side in its worker thread: it owns the HTTP server, which lives and dies in
// that thread, and reports to the UI side only through its queued signals.
class FileServerWorker : public QObject
{
    Q_OBJECT

public:
    FileServerWorker(DocumentsFirmwareFilesHelper files, FileServerSettings settings);
    ~FileServerWorker() override;

    // In the worker thread: listens, and tells how that went.
    void start();
    // In the worker thread: closes the server with its connections and ends the thread.
    void stop();

Q_SIGNALS:
    void startDecided(bool listening);
    void served(qint64 kilobytes);
    void requestFailed();

private:
    DocumentsFirmwareFilesHelper m_files;
    FileServerSettings m_settings;
    std::unique_ptr<FirmwareHttpServer> m_server;
};

} // namespace infra

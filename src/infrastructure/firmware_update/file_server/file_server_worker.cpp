#include "infrastructure/firmware_update/file_server/file_server_worker.h"

#include "infrastructure/firmware_update/file_server/firmware_http_server.h"

#include <QThread>

namespace infra {

FileServerWorker::FileServerWorker(DocumentsFirmwareFilesHelper files, FileServerSettings settings)
    : m_files(std::move(files))
    , m_settings(std::move(settings))
{
}

FileServerWorker::~FileServerWorker() = default;

void FileServerWorker::start()
{
    auto report = [this](const FirmwareFileRequestHandler::Answer& answer) {
        if (answer.status == 200)
            Q_EMIT served(answer.servedKilobytes);
        if (answer.failed)
            Q_EMIT requestFailed();
    };
    m_server = std::make_unique<FirmwareHttpServer>(FirmwareFileRequestHandler(m_files, m_settings), report);
    const bool listening = m_server->listen(m_settings.listenAddress, m_settings.port) != 0;
    if (!listening)
        m_server.reset();
    Q_EMIT startDecided(listening);
}

void FileServerWorker::stop()
{
    m_server.reset();
    QThread::currentThread()->quit();
}

} // namespace infra

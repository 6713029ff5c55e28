#pragma once

#include "infrastructure/ombrix_solo/download_callbacks.h"

#include <QFile>
#include <QObject>

#include <memory>
#include <optional>

class QNetworkReply;

namespace infra {

// The body of one answered cloud request streamed into a file as it arrives, chunk by chunk. Reports
// through its callbacks once: done after a complete body (the announced length, when there is one),
// or the failure of a write, of the transfer or of a body shorter than announced; a failed download
// removes its file. A cancelled download reports nothing.
class CloudFileDownload : public QObject
{
public:
    // `file` is open for writing; `announcedBytes` is the answer's content length when it gave one.
    CloudFileDownload(std::shared_ptr<QNetworkReply> reply, std::unique_ptr<QFile> file,
        std::optional<qint64> announcedBytes, DownloadCallbacks callbacks);

    // Takes what has arrived already and follows the rest of the body.
    void begin();
    void cancel();

private:
    void receive();
    void finish();
    void fail(const QString& logged, std::exception_ptr failure);
    void stop();

    std::shared_ptr<QNetworkReply> m_reply;
    std::unique_ptr<QFile> m_file;
    std::optional<qint64> m_announcedBytes;
    DownloadCallbacks m_callbacks;
    qint64 m_received = 0;
    bool m_over = false;
};

} // namespace infra

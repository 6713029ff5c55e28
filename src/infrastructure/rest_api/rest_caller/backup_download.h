#pragma once

#include "infrastructure/quorvane_connection/http_client.h"
#include "infrastructure/rest_api/rest_caller/reply_watcher.h"

#include <QIODevice>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkReply;

namespace infra {

// The controller's answer to a backup download, its head read and its body not yet: the caller looks at
// status and headers first and then streams the body where it decided. Dropping it unread aborts the
// transfer.
class BackupDownload
{
public:
    // `bound` limits the whole transfer of the body.
    BackupDownload(std::shared_ptr<HttpClient> client, std::shared_ptr<QNetworkReply> reply,
        std::shared_ptr<ReplyWatcher> watcher, std::chrono::milliseconds bound);
    ~BackupDownload();
    BackupDownload(const BackupDownload&) = delete;
    BackupDownload& operator=(const BackupDownload&) = delete;

    int statusCode() const;
    // The value of the answer's "content-disposition" header, absent when it has none.
    std::optional<QString> contentDisposition() const;

    // Streams the body into `destination` as it arrives; throws AnswerBodyError when the connection breaks,
    // the bound runs out or `destination` refuses a write.
    QCoro::Task<> writeTo(std::shared_ptr<QIODevice> destination);

private:
    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<QNetworkReply> m_reply;
    std::shared_ptr<ReplyWatcher> m_watcher;
    std::chrono::milliseconds m_bound;
};

} // namespace infra

#include "infrastructure/rest_api/rest_caller/backup_download.h"

#include "infrastructure/rest_api/rest_caller/transport_errors.h"

#include <QNetworkReply>

namespace infra {

BackupDownload::BackupDownload(std::shared_ptr<HttpClient> client, std::shared_ptr<QNetworkReply> reply,
    std::shared_ptr<ReplyWatcher> watcher, std::chrono::milliseconds bound)
    : m_client(std::move(client))
    , m_reply(std::move(reply))
    , m_watcher(std::move(watcher))
    , m_bound(bound)
{
}

BackupDownload::~BackupDownload()
{
    if (!m_reply->isFinished())
        m_reply->abort();
}

int BackupDownload::statusCode() const
{
    return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

std::optional<QString> BackupDownload::contentDisposition() const
{
    if (!m_reply->hasRawHeader("content-disposition"))
        return std::nullopt;
    return QString::fromUtf8(m_reply->rawHeader("content-disposition"));
}

QCoro::Task<> BackupDownload::writeTo(std::shared_ptr<QIODevice> destination)
{
    auto writeFailed = std::make_shared<bool>(false);
    const auto pass = [reply = m_reply.get(), destination, writeFailed] {
        const QByteArray chunk = reply->readAll();
        if (destination->write(chunk) != chunk.size())
            *writeFailed = true;
    };
    pass();
    const QMetaObject::Connection streaming
        = QObject::connect(m_reply.get(), &QNetworkReply::readyRead, m_watcher.get(), pass);
    const std::shared_ptr<QNetworkReply> reply = m_reply;
    const bool complete = co_await m_watcher->waitFor(ReplyWatcher::Phase::finished, m_bound);
    QObject::disconnect(streaming);
    if (!complete)
        reply->abort();
    else
        pass();
    if (!complete || ReplyWatcher::isTransportFailure(reply->error()))
        throw AnswerBodyError(("the archive's transfer broke off: " + reply->errorString()).toStdString());
    if (*writeFailed)
        throw AnswerBodyError("the archive could not be written");
}

} // namespace infra

/*
 * Moves the body of a running network reply into an open file and reports the progress and the
 * outcome. begin connects the reply's signals, receive writes whatever has arrived, and finish
 * decides whether the body is complete. The flag m_over closes each path: it is set before the
 * reply is stopped or a final callback runs, so late signals find nothing left to do. A cancelled
 * transfer keeps its partial file, while a failed one removes it.
 */
#include "infrastructure/ombrix_solo/cloud_file_download.h"

#include "infrastructure/ombrix_solo/oauth2_exception.h"
#include "misc/logger.h"

#include <QNetworkReply>

namespace infra {
namespace {

// The share is computed against this when the answer names no length.
constexpr qint64 assumedTotalBytes = 215000000;

const QString cloudDownloadCommunicationSection = QStringLiteral("communication");

} // namespace

CloudFileDownload::CloudFileDownload(std::shared_ptr<QNetworkReply> reply, std::unique_ptr<QFile> file,
    std::optional<qint64> announcedBytes, DownloadCallbacks callbacks)
    : m_reply(std::move(reply))
    , m_file(std::move(file))
    , m_announcedBytes(announcedBytes)
    , m_callbacks(std::move(callbacks))
{
}

void CloudFileDownload::begin()
{
    connect(m_reply.get(), &QNetworkReply::readyRead, this, [this] { receive(); });
    connect(m_reply.get(), &QNetworkReply::finished, this, [this] { finish(); });
    // Bytes and the end may have come before the signals were connected, and those signals are not
    // repeated; hence the direct calls here.
    receive();
    if (m_reply->isFinished())
        finish();
}

void CloudFileDownload::cancel()
{
    if (m_over)
        return;
    m_over = true;
    stop();
}

void CloudFileDownload::receive()
{
    if (m_over)
        return;
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    if (m_file->write(chunk) != chunk.size()) {
        // Copied before the file is closed, because closing clears its error text.
        const QString reason = m_file->errorString();
        fail(QStringLiteral("OAuth2Client file download error: ") + reason,
            std::make_exception_ptr(OAuth2Exception(reason.toStdString())));
        return;
    }
    m_received += chunk.size();
    foundation::log(QStringLiteral("OAuth2Client download progress: ") + QString::number(m_received),
        foundation::LogLevel::info, cloudDownloadCommunicationSection);
    // An announced length of 0 also falls back to the assumed total, which avoids a division by
    // zero.
    const qint64 total = m_announcedBytes && *m_announcedBytes > 0 ? *m_announcedBytes : assumedTotalBytes;
    const double share = static_cast<double>(m_received) / static_cast<double>(total);
    // The cast cuts off the fraction: 999 of 1000 bytes report 99. Without a length, 53750000
    // bytes report 25.
    m_callbacks.onProgress(static_cast<int>(share * 100.0));
}

void CloudFileDownload::finish()
{
    if (m_over)
        return;
    // Takes the bytes still buffered in the reply before lengths are compared. The write may fail
    // and report through fail, so m_over is checked again.
    receive();
    if (m_over)
        return;
    // A transfer without an error can still be short: 900 bytes of an announced 1000 count as a
    // failure.
    const bool complete = m_reply->error() == QNetworkReply::NoError
        && (!m_announcedBytes || *m_announcedBytes == m_received);
    if (!complete) {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        fail(QStringLiteral("OAuth2Client file download failed with status code ") + QString::number(status),
            std::make_exception_ptr(OAuth2Exception("the download ended before its body was complete")));
        return;
    }
    m_over = true;
    // Writes are buffered, so a full disk may show only here; success is reported only after the
    // flush.
    if (!m_file->flush()) {
        const QString reason = m_file->errorString();
        stop();
        m_file->remove();
        m_callbacks.onError(std::make_exception_ptr(OAuth2Exception(reason.toStdString())));
        return;
    }
    stop();
    foundation::log(QStringLiteral("OAuth2Client file download success: ") + m_file->fileName() + u'}',
        foundation::LogLevel::info, cloudDownloadCommunicationSection);
    m_callbacks.onDone();
}

void CloudFileDownload::fail(const QString& logged, std::exception_ptr failure)
{
    m_over = true;
    foundation::log(logged, foundation::LogLevel::info, cloudDownloadCommunicationSection);
    stop();
    // A partial body is no file of the server's; nobody must take it for one.
    m_file->remove();
    m_callbacks.onError(std::move(failure));
}

void CloudFileDownload::stop()
{
    // Comes before the abort, which emits finished at once and would otherwise call back into
    // finish.
    m_reply->disconnect(this);
    if (!m_reply->isFinished())
        m_reply->abort();
    m_file->close();
}

} // namespace infra

/*
 * Sends requests to the cloud over one shared network manager, either as a complete exchange or as
 * an open reply for streaming. Both build their request in requestFor and hold the reply through
 * the same deleter. An exchange waits for the end of the reply and turns any answer with an HTTP
 * status into an OmResponse, so a 404 is a result and not an exception.
 */
#include "infrastructure/ombrix_solo/cloud_http_client.h"

#include "foundation/async/time_source.h"
#include "infrastructure/ombrix_solo/oauth2_exception.h"
#include "infrastructure/rest_api/rest_caller/reply_watcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace infra {
namespace {

using namespace std::chrono_literals;

// A cloud answer is small; a stalled one must not keep its caller waiting for long.
constexpr auto transferBound = 30s;
// Bounds the whole exchange, where transferBound limits only the silence between bytes. An answer
// trickling in every 20 seconds passes the 30-second limit but ends at 60, before scaling. openGet
// has only the first limit, so a long download may go on.
constexpr auto exchangeBound = 60s;

QNetworkRequest requestFor(const QUrl& url, const CloudHttpClient::Headers& headers)
{
    QNetworkRequest request(url);
    // A redirect comes back as its own 3xx status, and the request's headers are not sent on to
    // another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(foundation::TimeSource::scaled(transferBound).count()));
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

std::shared_ptr<QNetworkReply> held(QNetworkReply* reply)
{
    // Deferred deletion lets the last owner let go even inside one of the reply's own signal
    // handlers.
    return { reply, [](QNetworkReply* done) { done->deleteLater(); } };
}

} // namespace

CloudHttpClient::CloudHttpClient()
    : m_manager(new QNetworkAccessManager, [](QNetworkAccessManager* manager) { manager->deleteLater(); })
{
    m_manager->setAutoDeleteReplies(false);
}

QCoro::Task<OmResponse> CloudHttpClient::send(
    QByteArray method, QUrl url, QByteArray body, Headers headers) const
{
    return exchange(m_manager, std::move(method), std::move(url), std::move(body), std::move(headers));
}

std::shared_ptr<QNetworkReply> CloudHttpClient::openGet(QUrl url, Headers headers) const
{
    return held(m_manager->get(requestFor(url, headers)));
}

// Static, with the manager held by value, so a suspended exchange outlives the client that started
// it.
QCoro::Task<OmResponse> CloudHttpClient::exchange(std::shared_ptr<QNetworkAccessManager> manager,
    QByteArray method, QUrl url, QByteArray body, Headers headers)
{
    const auto reply = held(manager->sendCustomRequest(requestFor(url, headers), method, body));
    const auto watcher = std::make_shared<ReplyWatcher>(reply.get());
    auto waiting
        = watcher->waitFor(ReplyWatcher::Phase::finished, foundation::TimeSource::scaled(exchangeBound));
    const bool finished = co_await std::move(waiting);
    if (!finished) {
        reply->abort();
        throw OAuth2Exception("the cloud service did not answer in time");
    }
    // No status means that no HTTP answer came, for example after a failed name lookup or TLS
    // handshake.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw OAuth2Exception(reply->errorString().toStdString());
    co_return OmResponse { QString::fromUtf8(reply->readAll()), status.toInt() };
}

} // namespace infra

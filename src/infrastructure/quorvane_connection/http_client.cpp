#include "infrastructure/quorvane_connection/http_client.h"

#include "infrastructure/quorvane_connection/certificate_fingerprint.h"
#include "infrastructure/quorvane_connection/one_shot_body.h"
#include "infrastructure/quorvane_connection/pinned_ssl_configuration.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

namespace infra {
namespace {

const char* const refusedFingerprintProperty = "quorvaneRefusedFingerprint";
const char* const refusedPinProperty = "quorvaneRefusedPin";

// Qt sends a request once more by itself when the connection closes before the answer. A read may go twice;
// any other request carries a body Qt cannot rewind, so it reaches the controller at most once and fails
// instead. Qt would copy such a body into a buffer of its own (one it can rewind) unless told not to, which
// it accepts only when the length is known.
QNetworkReply* sendOnce(
    QNetworkAccessManager& manager, QNetworkRequest request, const QByteArray& method, const QByteArray& body)
{
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto* device = new OneShotBody(body);
    QNetworkReply* reply = manager.sendCustomRequest(request, method, device);
    device->setParent(reply);
    return reply;
}

} // namespace

HttpClient::HttpClient(std::shared_ptr<const CertificatePinStore> pins, Settings settings)
    : m_pins(std::move(pins))
    , m_settings(settings)
    , m_manager(new QNetworkAccessManager)
{
    m_manager->setAutoDeleteReplies(false);
}

HttpClient::~HttpClient()
{
    m_manager->deleteLater();
}

QNetworkReply* HttpClient::send(
    const QByteArray& method, const QUrl& url, const QByteArray& body, const Headers& headers)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(pinnedOnlySslConfiguration());
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (m_settings.transferTimeout)
        request.setTransferTimeout(static_cast<int>(m_settings.transferTimeout->count()));
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = method == "GET" ? m_manager->sendCustomRequest(request, method, body)
                                           : sendOnce(*m_manager, request, method, body);
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
        [pins = m_pins, reply](const QList<QSslError>& errors) { checkCertificate(*pins, reply, errors); });
    return reply;
}

std::optional<HttpClient::Refusal> HttpClient::refusal(const QNetworkReply& reply)
{
    const QVariant fingerprint = reply.property(refusedFingerprintProperty);
    if (!fingerprint.isValid())
        return std::nullopt;
    const QVariant pinned = reply.property(refusedPinProperty);
    return Refusal { reply.url().host(), fingerprint.toString(),
        pinned.isValid() ? std::optional<QString>(pinned.toString()) : std::nullopt };
}

void HttpClient::checkCertificate(
    const CertificatePinStore& pins, QNetworkReply* reply, const QList<QSslError>& errors)
{
    const QSslCertificate certificate = reply->sslConfiguration().peerCertificate();
    if (matchesPin(pins, reply->url().host(), certificate)) {
        reply->ignoreSslErrors(errors);
        return;
    }
    reply->setProperty(refusedFingerprintProperty, certificateFingerprint(certificate));
    if (const auto pinned = pins.pinnedFingerprint(reply->url().host()))
        reply->setProperty(refusedPinProperty, *pinned);
}

} // namespace infra

#pragma once

#include "infrastructure/quorvane_connection/certificate_pin_store.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class QSslError;

namespace infra {

// One HTTPS client of the controller. Nothing chains to a trusted authority: every TLS handshake reaches the
// pin check, which accepts the certificate only when its fingerprint equals the one pinned for the host.
// A reply refused by the check carries the fingerprint (refusedFingerprint) so the caller can report it.
class HttpClient
{
public:
    struct Settings
    {
        // Bounds periods without any transfer of a reply; none leaves the reply unbounded.
        std::optional<std::chrono::milliseconds> transferTimeout;
    };
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    HttpClient(std::shared_ptr<const CertificatePinStore> pins, Settings settings);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts one exchange; the caller owns the reply (and keeps this client alive while it runs). Only a GET
    // may be sent more than once (by Qt, when the connection closes before the answer).
    QNetworkReply* send(
        const QByteArray& method, const QUrl& url, const QByteArray& body, const Headers& headers);

    // The fingerprint the pin check refused for `reply`, and the pin of its host if it has one.
    struct Refusal
    {
        QString host;
        QString fingerprint;
        std::optional<QString> pinnedFingerprint;
    };
    static std::optional<Refusal> refusal(const QNetworkReply& reply);

private:
    static void checkCertificate(
        const CertificatePinStore& pins, QNetworkReply* reply, const QList<QSslError>& errors);

    std::shared_ptr<const CertificatePinStore> m_pins;
    Settings m_settings;
    // Deleted later: a reply may still be inside one of its signals when the last holder lets go.
    QNetworkAccessManager* m_manager;
};

} // namespace infra

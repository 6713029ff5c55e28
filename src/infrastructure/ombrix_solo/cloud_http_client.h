#pragma once

#include "infrastructure/rest_model/om_response.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

namespace infra {

// HTTPS exchanges with the cloud services: certificates are checked against the system's trusted
// authorities and any TLS error ends the exchange; redirects are not followed; every exchange is bounded.
class CloudHttpClient
{
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    CloudHttpClient();

    // Every HTTP status comes back; a failure of the transport throws OAuth2Exception.
    QCoro::Task<OmResponse> send(QByteArray method, QUrl url, QByteArray body, Headers headers) const;
    // A GET whose answer the caller reads as it arrives; it ends when no byte came for a while.
    std::shared_ptr<QNetworkReply> openGet(QUrl url, Headers headers) const;

private:
    static QCoro::Task<OmResponse> exchange(std::shared_ptr<QNetworkAccessManager> manager, QByteArray method,
        QUrl url, QByteArray body, Headers headers);

    std::shared_ptr<QNetworkAccessManager> m_manager;
};

} // namespace infra

#pragma once

#include "support/cloud/cloud_server.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace test::cloud {

// The monitoring cloud for tests: answers its base address (reachability), exchanges an access token of
// the cloud account (checked by `acceptsAccountToken`) for a token of its own, and registers a controller
// by serial number for a request bearing such a token, answering 200 with the controller's password, or
// 409 when that serial number is registered already. Further resources go onto server().
class MonitoringCloudSimulator
{
public:
    using TokenCheck = std::function<bool(const QString&)>;

    explicit MonitoringCloudSimulator(TokenCheck acceptsAccountToken,
        const TestCertificateAuthority& authority = TestCertificateAuthority::trusted());

    CloudServer& server() { return m_server; }
    const CloudServer& server() const { return m_server; }
    QString hostName() const { return m_server.hostName(); }

    void markRegistered(const QString& serialNumber) { m_registered.insert(serialNumber, QString()); }
    // The password handed out at the registration of `serialNumber`; empty before it.
    QString passwordOf(const QString& serialNumber) const { return m_registered.value(serialNumber); }
    bool issuedToken(const QString& token) const { return m_tokens.contains(token); }

    static QString exchangePath()
    {
        return QStringLiteral("/api/ombrix-cloud-business-service/token/exchange");
    }
    static QString registrationPattern()
    {
        return QStringLiteral("/api/ombrix-cloud-business-service/quorvane/([^/]+)/register");
    }

private:
    CloudServer::Reply exchange(const CloudServer::Request& request);
    CloudServer::Reply registration(const CloudServer::Request& request);

    TokenCheck m_acceptsAccountToken;
    CloudServer m_server;
    QSet<QString> m_tokens;
    QHash<QString, QString> m_registered;
};

} // namespace test::cloud

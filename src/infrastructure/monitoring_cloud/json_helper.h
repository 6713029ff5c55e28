#pragma once

#include "infrastructure/monitoring_cloud/connectivity_response.h"
#include "infrastructure/ombrix_solo/oauth2_caller.h"

#include <QString>

#include <optional>

namespace infra {

// The bodies and headers of the monitoring cloud's and the controller's cloud requests, and the reading of
// their answers.
class JsonHelper
{
public:
    explicit JsonHelper(QString cloudHost);

    // None when the body is not a complete record (logged).
    static std::optional<dto::cloud::ConnectivityResponse> getConnectivityStateToCloud(const QString& body);
    // What the controller needs to push to the cloud as `serialNumber` with `password`.
    QString createJsonBodyForQuorvane(const QString& password, const QString& serialNumber) const;
    static QString createReactivationBodyForQuorvane();
    static QString createDeactivationBodyForQuorvane();
    static QString createRegistrationBody(const QString& name);
    static OAuth2Caller::Headers jsonHeaders();
    static OAuth2Caller::Headers bearerHeaders(const QString& accessToken);
    // The text members of the cloud's answers; throw when the answer has none.
    static QString decodePassword(const QString& body);
    static QString decodeAccessToken(const QString& body);

private:
    QString m_cloudHost;
};

} // namespace infra

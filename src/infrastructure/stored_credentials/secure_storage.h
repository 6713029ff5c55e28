#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/user_credentials.h"
#include "infrastructure/om_solo_connection/om_solo_user_details.h"
#include "infrastructure/stored_credentials/oauth_tokens.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace infra {

// The application's secrets in the platform's secure store: controller logins, the cloud account's tokens
// and user, the monitoring-cloud token.
class SecureStorage
{
public:
    virtual ~SecureStorage() = default;

    virtual QCoro::Task<> storeCredentialsForKey(domain::UserCredentials credentials, QString key) = 0;
    // None when nothing usable is stored; a failing store reaches the caller.
    virtual QCoro::Task<std::optional<domain::UserCredentials>> getCredentialsForKey(QString key) = 0;
    virtual QCoro::Task<> deleteCredentialsForKey(QString key) = 0;
    // Whether the platform's store answers (false, for example, without a Secret Service).
    virtual QCoro::Task<bool> isAvailable() = 0;

    virtual QCoro::Task<> storeOAuthTokens(dto::OAuthTokens tokens) = 0;
    // None also when the store fails (logged).
    virtual QCoro::Task<std::optional<dto::OAuthTokens>> getOAuthTokens() = 0;
    virtual QCoro::Task<> removeOAuthTokens() = 0;

    virtual QCoro::Task<> storeOmSoloUserDetails(dto::OmSoloUserDetails details) = 0;
    // None also when the store fails (logged).
    virtual QCoro::Task<std::optional<dto::OmSoloUserDetails>> getOmSoloUserDetails() = 0;
    virtual QCoro::Task<> deleteOmSoloUserDetails() = 0;

    virtual QCoro::Task<> storeMonitoringCloudToken(QString token) = 0;
};

} // namespace infra

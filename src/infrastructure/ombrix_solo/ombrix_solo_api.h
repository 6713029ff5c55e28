#pragma once

#include "infrastructure/om_solo_connection/om_solo_user_details.h"
#include "infrastructure/stored_credentials/oauth_tokens.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

namespace infra {

// The cloud account portal: its login through the OAuth2 client, the user status and the logout.
class OmbrixSoloApi
{
public:
    virtual ~OmbrixSoloApi() = default;

    virtual QUrl getAuthorizationUri() = 0;
    virtual QCoro::Task<> extractAuthCodeAndLogin(QString redirect) = 0;
    virtual dto::OAuthTokens getAccessAndRefreshToken() const = 0;
    virtual void createClientWithoutTokens() = 0;
    virtual QCoro::Task<> createClientWithTokens(dto::OAuthTokens tokens) = 0;
    // The account of the current client; none when the portal gives none or cannot be reached (logged).
    virtual QCoro::Task<std::optional<dto::OmSoloUserDetails>> getUserStatus() = 0;
    // Whether the portal accepts the client; a 403 throws OmSoloException(reLoginNecessary).
    virtual QCoro::Task<bool> pingOmSoloPortal() = 0;
    // Logs out at the account site and forgets the client, also when the request fails (which then throws).
    virtual QCoro::Task<> logout() = 0;
};

} // namespace infra

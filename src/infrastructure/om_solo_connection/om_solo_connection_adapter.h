#pragma once

#include "infrastructure/om_solo_connection/om_solo_user_details.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

namespace infra {

// The cloud account as its state holder sees it: login in the browser, automatic login with the stored
// tokens, the portal's verdict on them, the account's user and the logout. Failures are OmSoloException.
class OmSoloConnectionAdapter
{
public:
    virtual ~OmSoloConnectionAdapter() = default;

    virtual QUrl getAuthorizationUri() = 0;
    // Exchanges the code of the login's redirect and stores the tokens.
    virtual QCoro::Task<> processAuthCodeAndLogin(QString redirect) = 0;
    // Whether `redirect` is the answer, with a code or the portal's "error", to the login begun by the last
    // getAuthorizationUri.
    virtual bool answersPendingLogin(const QUrl& redirect) const = 0;
    // True when stored tokens gave a client that the portal knows a user for.
    virtual QCoro::Task<bool> performAutoLogin() = 0;
    // Whether tokens are stored; the portal is not asked.
    virtual QCoro::Task<bool> getLoginStatus() = 0;
    virtual QCoro::Task<bool> getPortalConnectionStatus() = 0;
    virtual QCoro::Task<std::optional<dto::OmSoloUserDetails>> getLoggedInUserDetails() = 0;
    // Forgets the account here first, then logs out at the portal.
    virtual QCoro::Task<> logout() = 0;
};

} // namespace infra

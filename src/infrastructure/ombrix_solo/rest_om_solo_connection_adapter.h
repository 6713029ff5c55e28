/*
 * Declares the adapter that serves login, login status and user details from the portal's API and
 * the secure store. Its methods mostly pass one shared state on to static coroutines, which also
 * use it to hand results to each other.
 */
#pragma once

#include "infrastructure/om_solo_connection/om_solo_connection_adapter.h"
#include "infrastructure/ombrix_solo/ombrix_solo_api.h"
#include "infrastructure/stored_credentials/secure_storage.h"

#include <memory>

namespace infra {

// The cloud account over the portal's API, with its tokens and user in the secure store and the user also
// kept here once known.
class RestOmSoloConnectionAdapter : public OmSoloConnectionAdapter
{
public:
    RestOmSoloConnectionAdapter(std::shared_ptr<OmbrixSoloApi> api, std::shared_ptr<SecureStorage> storage);

    QUrl getAuthorizationUri() override;
    QCoro::Task<> processAuthCodeAndLogin(QString redirect) override;
    bool answersPendingLogin(const QUrl& redirect) const override;
    QCoro::Task<bool> performAutoLogin() override;
    QCoro::Task<bool> getLoginStatus() override;
    QCoro::Task<bool> getPortalConnectionStatus() override;
    QCoro::Task<std::optional<dto::OmSoloUserDetails>> getLoggedInUserDetails() override;
    QCoro::Task<> logout() override;

private:
    // Held by pointer in each static coroutine below, so a task that is still suspended keeps the
    // API, the store and the cache alive after the adapter is destroyed.
    struct Shared
    {
        std::shared_ptr<OmbrixSoloApi> api;
        std::shared_ptr<SecureStorage> storage;
        // Empty until the user is first read from the store or the portal, and emptied again by
        // the logout; while it is set, userDetails asks neither.
        std::optional<dto::OmSoloUserDetails> cachedDetails;
    };

    static QCoro::Task<> login(std::shared_ptr<Shared> shared, QString redirect);
    static QCoro::Task<bool> autoLogin(std::shared_ptr<Shared> shared);
    static QCoro::Task<> keepDetails(std::shared_ptr<Shared> shared, dto::OmSoloUserDetails details);
    static QCoro::Task<std::optional<dto::OmSoloUserDetails>> userDetails(std::shared_ptr<Shared> shared);
    static QCoro::Task<std::optional<dto::OmSoloUserDetails>> portalUserDetails(
        std::shared_ptr<Shared> shared);
    static QCoro::Task<> forgetAndLogout(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> m_shared;
};

} // namespace infra

#pragma once

#include "foundation/async/manual_clock.h"
#include "infrastructure/ombrix_solo/cloud_settings.h"
#include "infrastructure/ombrix_solo/oauth2_rest_caller.h"
#include "infrastructure/stored_credentials/keychain_store.h"
#include "infrastructure/stored_credentials/om_stored_credentials.h"
#include "support/cloud/portal_simulator.h"

#include <memory>

namespace test::cloud {

// A cloud account for tests: a portal of its own with a client of random identifier and secret, the
// settings that name it, the secure store in the real Secret Service under a service name of its own, and
// a clock that stands still.
class CloudAccount
{
public:
    CloudAccount();

    std::shared_ptr<infra::OAuth2RestCaller> newCaller() const;
    // The user's part of a login: the login address opened in the browser; gives the redirect the portal
    // sends the browser to (empty, and the test fails, when there is none).
    static QUrl browse(const QUrl& authorizationAddress);
    // A whole login through `caller` with its tokens stored, as after a login on the connection page.
    void logIn(infra::OAuth2Caller& caller);
    std::optional<dto::OAuthTokens> storedTokens() const;
    // The raw text of a secure-store entry.
    std::optional<QString> storedEntry(const QString& key) const;

    infra::CloudSettings settings;
    PortalSimulator portal;
    std::shared_ptr<infra::KeychainStore> keychain;
    std::shared_ptr<infra::OmStoredCredentials> storage;
    std::shared_ptr<foundation::ManualClock> clock;
};

} // namespace test::cloud
